#pragma once

// The two exchange targets: a file's bytes decoded, and the puzzle built
// from them as an import would, then exported again.
#include "FuzzRecords.h"
#include "FuzzSupport.h"

#include "core/exchange/PuzzleExchange.h"

namespace gw::fuzz {

inline void exerciseExchange(const std::uint8_t *data, std::size_t size, ExchangeFormat format)
{
    const auto puzzle = decodePuzzle(bytesOf(data, size), format);
    if (!puzzle)
        return;
    const auto record = recordFromExchange(*puzzle, PageLayout::builtInDefault());
    if (!record)
        return;
    exercisePuzzle(*record);
    use(encodePuzzle(*record, ExchangeFormat::Ipuz));
    use(encodePuzzle(*record, ExchangeFormat::AcrossLite));
}

} // namespace gw::fuzz
