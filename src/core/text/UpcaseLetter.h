#pragma once

namespace gw {

// Upper-cases one Windows-1252 character as grid letters are stored: a-z,
// 0xE0-0xF6 and 0xF8-0xFE become the byte 0x20 lower; any other byte stays.
constexpr unsigned char upcaseLetter(unsigned char b)
{
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xF6) || (b >= 0xF8 && b <= 0xFE))
        return static_cast<unsigned char>(b - 0x20);
    return b;
}

} // namespace gw
