// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Output targets that writing would harm, for the tests that answer a save dialog with them:
// an existing good file, a read-only folder, a FIFO, a device, the input file, a full file
// system (a file size limit, and a tiny tmpfs where one can be mounted), a name that is not
// UTF-8. The folder remembers every file it made, so a test can check that nothing was lost
// and no temporary file was left behind.

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace strativa::test {

// Limits the size of files this process writes, as `ulimit -f` does, for one scope. The
// writer ignores the signal of exceeding it, so writes beyond the limit fail.
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit low = old_;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~ScopedFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit old_{};
};

struct HostileTarget {
    const char* name;
    QString path;        // the save dialog's answer
    bool fileSizeLimit;  // write under a limit of a few KiB
    std::string reason;  // part of the message the user must get; empty: the save succeeds
};

class HostileFolder {
  public:
    // `input` is the data file the page was drawn from; it must never be written over. Empty:
    // the caller checks its own input.
    explicit HostileFolder(const std::string& input) : input_(input) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "strativa-hostile-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        root_ = pattern;
        if (!input_.empty()) {
            keep(input_, read(input_));
        }
        make("good.pdf", kGood);
        make("out\xe9.pdf", kGood);
        mkfifo(path("fifo.pdf").c_str(), 0600);
        // A save dialog adds ".pdf" to a name without one: the device is reached by a link.
        std::filesystem::create_symlink("/dev/null", path("device.pdf"));
        std::filesystem::create_directory(path("ro"));
        // Root passes over permissions: the read-only folder is then a read-only mount.
        if (geteuid() == 0) {
            readOnlyMounted_ = mount("tmpfs", path("ro").c_str(), "tmpfs", 0, "size=1m") == 0;
        }
        make("ro/good.pdf", kGood);
        if (readOnlyMounted_) {
            mount(nullptr, path("ro").c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
        } else {
            std::filesystem::permissions(path("ro"), std::filesystem::perms(0555));
        }
        std::filesystem::create_directory(path("full"));
        if (geteuid() == 0 && mount("tmpfs", path("full").c_str(), "tmpfs", 0, "size=16k") == 0) {
            fullMounted_ = true;
            make("full/good.pdf", kGood);
        }
    }
    ~HostileFolder() {
        for (const char* mounted : {"ro", "full"}) {
            umount(path(mounted).c_str());
        }
        std::error_code ignored;
        std::filesystem::permissions(path("ro"), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    HostileFolder(const HostileFolder&) = delete;
    HostileFolder& operator=(const HostileFolder&) = delete;

    std::vector<HostileTarget> targets() const {
        std::vector<HostileTarget> all{
            {"existing good file", qpath("good.pdf"), false, ""},
            {"file size limit", qpath("good.pdf"), true, "File too large"},
            {"FIFO", qpath("fifo.pdf"), false, "is not a regular file (it is a FIFO)"},
            {"device", qpath("device.pdf"), false, "is not a regular file (it is a device)"},
            {"name that is not UTF-8", qpath("out\xe9.pdf"), false,
             "cannot be written back exactly"},
        };
        // Root writes into a folder without write permission: only a read-only mount stops it.
        if (readOnlyMounted_ || geteuid() != 0) {
            all.push_back({"read-only folder", qpath("ro/good.pdf"), false,
                           readOnlyMounted_ ? "Read-only file system" : "Permission denied"});
        }
        if (!input_.empty()) {
            all.push_back({"input file", QFile::decodeName(QByteArray::fromStdString(input_)),
                           false, "is the input file"});
        }
        if (fullMounted_) {
            all.push_back(
                {"full file system", qpath("full/good.pdf"), false, "No space left on device"});
        }
        return all;
    }

    // The files this folder made (and the input) that no longer hold their bytes, and any
    // temporary file of the writer left anywhere in it.
    std::vector<std::string> losses() const {
        std::vector<std::string> lost;
        for (const auto& [file, bytes] : kept_) {
            if (read(file) != bytes) {
                lost.push_back(file + " changed");
            }
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (entry.path().filename().string().rfind(".strativa-", 0) == 0) {
                lost.push_back(entry.path().string() + " left behind");
            }
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (entry.is_regular_file() && !kept_.count(entry.path().string()) &&
                entry.path().filename().string().rfind(".strativa-", 0) != 0) {
                lost.push_back(entry.path().string() + " appeared");
            }
        }
        if (!std::filesystem::is_fifo(path("fifo.pdf"))) {
            lost.push_back("the FIFO was replaced");
        }
        if (!std::filesystem::is_character_file("/dev/null")) {
            lost.push_back("/dev/null was replaced");
        }
        return lost;
    }

    // After a successful save onto the good file: that file holds a new PDF now.
    void replaced(const QString& target) {
        const std::string file = QFile::encodeName(target).toStdString();
        kept_[file] = read(file);
    }

    std::string path(const std::string& name) const { return (root_ / name).string(); }

  private:
    static constexpr const char* kGood = "%PDF-1.4 a good page from an earlier save\n";

    QString qpath(const std::string& name) const {
        return QFile::decodeName(QByteArray::fromStdString(path(name)));
    }
    static std::string read(const std::string& file) {
        std::ostringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }
    void keep(const std::string& file, const std::string& bytes) { kept_[file] = bytes; }
    void make(const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        keep(path(name), bytes);
    }

    std::string input_;
    std::filesystem::path root_;
    std::map<std::string, std::string> kept_;
    bool readOnlyMounted_ = false;
    bool fullMounted_ = false;
};

}  // namespace strativa::test
