#pragma once
// A limit on the size of the files this process writes, standing in for a full disk in tests:
// while it lasts, a write beyond it fails with "File too large" instead of ending the process.

#include <sys/resource.h>

#include <csignal>

class LimitedFileSize {
public:
    explicit LimitedFileSize(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = before_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~LimitedFileSize() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    LimitedFileSize(const LimitedFileSize&) = delete;
    LimitedFileSize& operator=(const LimitedFileSize&) = delete;

private:
    struct rlimit before_;
    void (*handler_)(int);
};
