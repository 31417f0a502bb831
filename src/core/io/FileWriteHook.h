#pragma once

#include <QString>

namespace gw {

// A seam for tests. Every write the io layer makes to a file (record files and
// whole-file writes alike) and every commit of a whole-file write asks the
// installed hook first; the program installs none. A test installs one to
// make writes fail part-way, as a full disk or a failing device does, or to
// end the process at a chosen byte.
class FileWriteHook
{
public:
    virtual ~FileWriteHook() = default;

    // How many of the `size` bytes about to be written may reach the file
    // now; the io layer asks again for the rest. Zero or less fails the write
    // with the system error number put in `systemError`.
    virtual qint64 allowWrite(qint64 size, int &systemError) = 0;
    // Whether a finished whole-file write may take the old file's place;
    // false fails it with the error number put in `systemError`.
    virtual bool allowCommit(int &systemError)
    {
        (void)systemError;
        return true;
    }

    // Installs `hook` for every thread (nullptr removes it); the caller
    // keeps ownership.
    static void install(FileWriteHook *hook);
    static FileWriteHook *installed();

    // The system's text for an error number ("No space left on device").
    static QString systemMessage(int systemError);
};

} // namespace gw
