#pragma once

#include <QString>

#include <tl/expected.hpp>

namespace gw {

// An input/output failure, carrying the system's own message text (for
// example "No such file or directory") up to the window that reports it in
// its own words.
struct FileError
{
    QString message;
};

template <typename T> using FileResult = tl::expected<T, FileError>;
using FileStatus = tl::expected<void, FileError>;

inline tl::unexpected<FileError> fileError(const QString &message)
{
    return tl::unexpected<FileError>(FileError{message});
}

} // namespace gw
