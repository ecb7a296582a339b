#pragma once
// Folders of the downloader's tests: a user folder with its content folder, and files in them.

#include "app/content/DlcList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace dlctest {

struct DlcFolders {
    QTemporaryDir root;
    QString user = root.filePath("Verlanto Standard");

    explicit DlcFolders(const QString& server = {}) : server_(server) {
        QDir().mkpath(user + "/DLCs");
    }

    DlcPlaces places() const { return {server_, user + "/DLCs", user}; }
    QString inContent(const QString& name) const { return user + "/DLCs/" + name; }

    static bool write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void setServer(const QString& server) { server_ = server; }

private:
    QString server_;
};

// Sets environment variables for the life of the object and puts the old values back after.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const QList<std::pair<const char*, QByteArray>>& values) {
        for (const auto& [name, value] : values) {
            old_.append({name, qEnvironmentVariableIsSet(name)
                                   ? std::optional<QByteArray>(qgetenv(name))
                                   : std::nullopt});
            qputenv(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : old_)
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QList<std::pair<const char*, std::optional<QByteArray>>> old_;
};

// A list in the server's format: a version and packages of name, content, size and target.
struct ListedPackage {
    QByteArray name, content;
    int size;
    QByteArray target;
};

inline QByteArray ListText(int version, const QList<ListedPackage>& packages) {
    QByteArray text = "[Main]\r\nver=" + QByteArray::number(version) +
                      "\r\nCount=" + QByteArray::number(packages.size()) + "\r\n";
    for (int i = 0; i < packages.size(); ++i)
        text += "[Item" + QByteArray::number(i) + "]\r\nname=" + packages[i].name +
                "\r\ncontent=" + packages[i].content +
                "\r\nsize=" + QByteArray::number(packages[i].size) +
                "\r\ntarget=" + packages[i].target + "\r\n";
    return text;
}

} // namespace dlctest
