// .puz import. The header's checksum is set right before decoding (the
// input as it is is decoded too), so that the fuzzer reaches what lies
// behind it.
#include "ExchangeFuzz.h"

#include "core/exchange/PuzFormat.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    namespace P = gw::PuzFormat;
    gw::fuzz::exerciseExchange(data, size, gw::ExchangeFormat::AcrossLite);
    if (size < P::HeaderSize)
        return 0;
    std::vector<std::uint8_t> fixed(data, data + size);
    const std::uint16_t sum = P::checksum(std::span<const std::uint8_t>(fixed).subspan(P::Cib, P::CibSize));
    fixed[P::CibChecksum] = std::uint8_t(sum & 0xFF);
    fixed[P::CibChecksum + 1] = std::uint8_t(sum >> 8);
    gw::fuzz::exerciseExchange(fixed.data(), fixed.size(), gw::ExchangeFormat::AcrossLite);
    return 0;
}
