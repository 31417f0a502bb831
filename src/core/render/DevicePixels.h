#pragma once

#include <algorithm>
#include <cmath>

namespace gw {

// A device coordinate as a whole pixel. Values far outside any page (a
// hostile layout's) are held to a range in which sizes cannot overflow.
inline int devicePixels(double v)
{
    constexpr double limit = 1e7;
    if (!(v == v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -limit, limit)));
}

} // namespace gw
