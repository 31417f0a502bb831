// .ipuz import.
#include "ExchangeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // All the import work happens in the shared exchange exercise.
    gw::fuzz::exerciseExchange(data, size, gw::ExchangeFormat::Ipuz);
    return 0;
}
