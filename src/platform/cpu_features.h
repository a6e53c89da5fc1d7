// What the processor can do, for the blends and the encoder that have a faster path for it.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#endif
#define KL_X86_PATHS 1

namespace kl::platform {

// glibc's record of the processor, made when the program was loaded: no CPUID run of our own
// at start-up (a virtual machine traps each one).
#if defined(CPU_FEATURE_ACTIVE)
inline const bool kHasSsse3 = CPU_FEATURE_ACTIVE(SSSE3);
inline const bool kHasAvx2 = CPU_FEATURE_ACTIVE(AVX2);
// Bytes permuted across a whole register (AVX-512 VBMI, with BW's byte masks).
inline const bool kHasBytePermutes = CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512_VBMI);
// AVX-512's 16-bit lanes and per-element masks at every register width (BW and VL).
inline const bool kHasAvx512Bw = CPU_FEATURE_ACTIVE(AVX512BW) && CPU_FEATURE_ACTIVE(AVX512VL);
#else
inline const bool kHasSsse3 = __builtin_cpu_supports("ssse3");
inline const bool kHasAvx2 = __builtin_cpu_supports("avx2");
inline const bool kHasBytePermutes = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
inline const bool kHasAvx512Bw = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
#endif

}  // namespace kl::platform
#endif
