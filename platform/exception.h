// The exception classes through which every failure of the program travels.
#pragma once

#include <pru/proptext/exception.h>

namespace platform {

// The base and the classes that the property text library raises are the program's own.
using pru::proptext::EConvertError;
using pru::proptext::EFilerError;
using pru::proptext::EParserError;
using pru::proptext::EStreamError;
using pru::proptext::EWriteError;
using pru::proptext::Exception;

// A silent failure: the application shows nothing for it.
PRU_PROPTEXT_EXCEPTION_CLASS(EAbort, Exception)
PRU_PROPTEXT_EXCEPTION_CLASS(EStringListError, Exception)
PRU_PROPTEXT_EXCEPTION_CLASS(EComponentError, Exception)
PRU_PROPTEXT_EXCEPTION_CLASS(EInvalidOperation, Exception)
PRU_PROPTEXT_EXCEPTION_CLASS(EFCreateError, EStreamError)
PRU_PROPTEXT_EXCEPTION_CLASS(EFOpenError, EStreamError)
PRU_PROPTEXT_EXCEPTION_CLASS(EReadError, EFilerError)
PRU_PROPTEXT_EXCEPTION_CLASS(EClassNotFound, EFilerError)
PRU_PROPTEXT_EXCEPTION_CLASS(EHeapException, Exception)

// Running out of memory, wherever it happens: what a std::bad_alloc becomes. Its texts fit in
// the strings themselves, so raising it needs no more memory than the exception.
class EOutOfMemory : public EHeapException {
 public:
  EOutOfMemory() : EHeapException("EOutOfMemory", "Out of memory") {}
};

}  // namespace platform
