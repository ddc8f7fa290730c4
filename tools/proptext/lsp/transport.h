// LSP's base protocol: messages framed by a Content-Length header, on a stream of bytes.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace proptext::lsp {

// The next message's content; nothing at the end of the stream. A header without a valid
// Content-Length gives an empty content, which the server answers as a parse error.
std::optional<std::string> readMessage(std::FILE* in);

// Writes one message with its header and flushes; false when the stream fails.
bool writeMessage(std::FILE* out, std::string_view content);

}  // namespace proptext::lsp
