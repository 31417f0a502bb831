#pragma once

#include "core/io/RecordFile.h"

#include <vector>

namespace gw {

// A RecordFile whose records are values of type Record (a class with a
// static Size, a constructor from bytes and a bytes() accessor).
template <typename Record> class TypedRecordFile
{
public:
    using RecordType = Record;

    explicit TypedRecordFile(const QString &path)
        : m_file(path, Record::Size)
    {
    }

    const QString &path() const { return m_file.path(); }
    FileResult<qint64> count() const { return m_file.count(); }

    FileResult<std::vector<Record>> readAll() const
    {
        std::vector<Record> records;
        auto ok = m_file.forEach([&](qint64, std::span<const std::uint8_t> bytes) {
            records.emplace_back(bytes);
            return true;
        });
        if (!ok)
            return tl::unexpected(ok.error());
        return records;
    }

    FileResult<Record> read(qint64 n) const
    {
        Record record;
        if (auto ok = m_file.read(n, record.bytes()); !ok)
            return tl::unexpected(ok.error());
        return record;
    }

    // Appends (creating the file when missing); returns the new record number.
    FileResult<qint64> append(const Record &record) const
    {
        return m_file.append(record.bytes(), RecordFile::Create::Yes);
    }

    FileStatus overwrite(qint64 n, const Record &record) const
    {
        if (auto ok = m_file.write(n, record.bytes(), RecordFile::Create::No); !ok)
            return tl::unexpected(ok.error());
        return {};
    }

    FileStatus remove(qint64 n) const { return m_file.remove(n); }

protected:
    RecordFile m_file;
};

} // namespace gw
