#include "core/create/FitSlots.h"

namespace gw {

FitSlots::FitSlots()
{
    for (auto &slot : m_slots)
        slot = std::make_unique<Slot>();
}

void FitSlots::clear()
{
    for (auto &slot : m_slots)
        slot->placedCount = 0;
}

void FitSlots::applyFit(const Slot &slot, PuzzleRecord &current, const QString &versionLabel)
{
    current = slot.record;
    current.setGenerated(true);
    current.stampVersion(versionLabel);
    for (int i = 1; i <= PuzzleRecord::MaxWords; ++i)
        current.setUsed(i, false);
    for (int i = 1; i <= current.usedWordCount(); ++i)
        current.setUsed(i, slot.used[std::size_t(i - 1)]);
}

} // namespace gw
