#pragma once
// A benchmark's scratch folder: its own, fresh, and gone when the benchmark is.
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace bench_support {

// A fresh folder of its own under the temporary directory, removed when it goes, so that two
// runs at once never share or delete each other's. Empty path when none could be made.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("swish-bench-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

} // namespace bench_support
