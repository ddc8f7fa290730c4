// Which first-stage kernel runs: the fastest that the processor has.
#include "reader/block_kernels.h"

namespace pru::proptext {
namespace {

// Asks for every feature that the AVX2 kernel's target attribute names, since its functions may
// use any of them.
bool processorHasAvx2() {
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
  // Needed in case this runs before the program's constructors, as from a static initializer.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
         __builtin_cpu_supports("pclmul");
#else
  return false;
#endif
}

}  // namespace

bool hasBlockKernel(BlockKernel kernel) {
  switch (kernel) {
    case BlockKernel::Portable:
      return true;
    case BlockKernel::Sse2:
      return sse2BlockIndexer() != nullptr;
    case BlockKernel::Avx2:
      // Being built is not enough: the processor must have the instructions too.
      return avx2BlockIndexer() != nullptr && processorHasAvx2();
  }
  return false;
}

BlockKernel bestBlockKernel() {
  if (hasBlockKernel(BlockKernel::Avx2)) return BlockKernel::Avx2;
  // Asked only after AVX2, so the order of these tests is the order of preference.
  if (hasBlockKernel(BlockKernel::Sse2)) return BlockKernel::Sse2;
  return BlockKernel::Portable;
}

BlockIndexer blockIndexer(BlockKernel kernel) {
  switch (kernel) {
    case BlockKernel::Sse2:
      return sse2BlockIndexer();
    case BlockKernel::Avx2:
      return avx2BlockIndexer();
    case BlockKernel::Portable:
      break;
  }
  // Portable and any value outside the enumerators end here.
  return portableBlockIndexer();
}

}  // namespace pru::proptext
