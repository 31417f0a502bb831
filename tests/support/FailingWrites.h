#pragma once

#include "core/io/FileWriteHook.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace gw::test {

// While alive, the io layer's writes behave as on a device that fails after
// `bytes` bytes (a full disk: "No space left on device" unless told
// otherwise): the bytes before that point reach the file, the write that
// meets it fails. With `failCommit`, a whole-file write that got all its
// bytes still fails where the new file would take the old one's place.
class FailingWrites : public FileWriteHook
{
public:
    explicit FailingWrites(qint64 bytes, bool failCommit = false, int systemError = ENOSPC)
        : m_left(bytes)
        , m_failCommit(failCommit)
        , m_error(systemError)
    {
        FileWriteHook::install(this);
    }
    ~FailingWrites() override { FileWriteHook::install(nullptr); }
    FailingWrites(const FailingWrites &) = delete;
    FailingWrites &operator=(const FailingWrites &) = delete;

    static FailingWrites atCommit() { return FailingWrites(std::numeric_limits<qint64>::max(), true); }

    qint64 allowWrite(qint64 size, int &systemError) override
    {
        if (m_left <= 0) {
            systemError = m_error;
            m_failed = true;
            return 0;
        }
        const qint64 allowed = std::min(size, m_left);
        m_left -= allowed;
        return allowed;
    }
    bool allowCommit(int &systemError) override
    {
        if (!m_failCommit)
            return true;
        systemError = m_error;
        m_failed = true;
        return false;
    }

    // Whether a write or a commit was refused.
    bool failed() const { return m_failed; }

private:
    qint64 m_left;
    bool m_failCommit;
    int m_error;
    bool m_failed = false;
};

} // namespace gw::test
