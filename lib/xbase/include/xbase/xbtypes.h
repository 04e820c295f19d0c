#pragma once
// Fixed-width integer names and the mode constants of the table calls.
#include <cstdint>

namespace xb {

using xbInt16 = std::int16_t;
using xbUInt16 = std::uint16_t;
using xbInt32 = std::int32_t;
using xbUInt32 = std::uint32_t;

// CreateTable's overlay argument: replace an existing table file or refuse.
constexpr xbInt16 XB_DONTOVERLAY = 0;
constexpr xbInt16 XB_OVERLAY = 1;

// CreateTable's share mode: buffered for one user, unbuffered for several.
constexpr xbInt16 XB_SINGLE_USER = 0;
constexpr xbInt16 XB_MULTI_USER = 1;

} // namespace xb
