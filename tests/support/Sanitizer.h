#pragma once

namespace tallywick::test {

// Under AddressSanitizer the shadow memory and the quarantine of freed blocks swamp what a
// process really holds, so memory bounds are checked in the plain builds only.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryIsMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kMemoryIsMeasurable = false;
#else
inline constexpr bool kMemoryIsMeasurable = true;
#endif
#else
inline constexpr bool kMemoryIsMeasurable = true;
#endif

} // namespace tallywick::test
