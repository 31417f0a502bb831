#include "FitSlots.h"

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

} // namespace gw
