// The seed of a random stream of its own, made from where another stream stood.
//
// What the program adds beside the inn's own steps (the floors above) must
// never move one of their draws, so it draws from a stream of its own. That
// stream is seeded from the inn's seed and the draw positions at which the
// steps it follows were last rolled, mixed by SplitMix64's finaliser: the
// same positions give the same stream, and any change of one gives another.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace hostelry {

// SplitMix64: the golden-ratio step and its two xor-shift multiplies.
inline uint64_t splitMix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Each part mixed into the hash of those before it, folded to 32 bits.
inline uint32_t streamSeed(std::initializer_list<uint64_t> parts) {
  uint64_t h = 0;
  for (uint64_t part : parts) h = splitMix64(h ^ part);
  return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace hostelry
