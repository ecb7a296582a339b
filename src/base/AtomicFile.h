#pragma once
// Writing a file whole or not at all. The content goes into a temporary file beside the target,
// "<name>.XXXXXX", which replaces the target in one rename once it is complete; a run killed or
// failing before that leaves the old file as it was (RemoveInterruptedWork clears the temporary).
//
// Unlike QSaveFile it names the system's reason for a failure ("No space left on device",
// "File too large"), also after a write that went through only in part.

#include <QByteArray>
#include <QString>

class AtomicFile {
public:
    explicit AtomicFile(const QString& target);
    // Removes the temporary unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary, with the permissions of the file it will replace (or of a new file).
    bool open();
    // Writes all bytes at the end of what was written so far, or at offset.
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    bool write(const void* data, qint64 size);
    bool writeAt(qint64 offset, const void* data, qint64 size);
    // Sets the length; bytes it adds read as zeros (a hole where the file system keeps them).
    bool resize(qint64 size);
    // Flushes the content to the disk and puts the file in the target's place.
    bool commit();

    // Why the first failing step failed.
    QString errorString() const { return error_; }

private:
    bool fail(int error);

    QString target_;
    QString temporary_;
    int fd_ = -1;
    qint64 end_ = 0;
    bool committed_ = false;
    QString error_;
};
