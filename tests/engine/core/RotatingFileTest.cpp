// The one rotating report file: it never writes through a planted link, never waits on a FIFO,
// keeps a single old generation and reports a failed write once.
#include "engine/core/RotatingFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(RotatingFile, ALinkAtThePathIsRefusedNamingItAndItsTargetStaysUnchanged) {
    eng::testing::TempFolder dir;
    const std::string target = dir / "target", path = dir / "report.log";
    { std::ofstream(target) << "precious\n"; }
    fs::create_symlink(target, path);

    eng::RotatingFile file;
    eng::Status st = file.Open(path, 1000);
    EXPECT_FALSE(st);
    EXPECT_NE(st.error.find(path), std::string::npos) << st.error;
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.Append("Log\tline\n"));
    EXPECT_FALSE(eng::Log::SetFile(path));  // the --log file is opened the same way
    EXPECT_EQ(Read(target), "precious\n");
}

TEST(RotatingFile, AFifoAtThePathFailsAtOnceInsteadOfWaitingForAReader) {
    eng::testing::TempFolder dir;
    const std::string path = dir / "report.log";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    eng::RotatingFile file;
    eng::Status st = file.Open(path, 1000);
    EXPECT_FALSE(st);
    EXPECT_NE(st.error.find("not a regular file"), std::string::npos) << st.error;
}

// Rotating also replaces a link planted at "<path>.1" instead of writing through it.
TEST(RotatingFile, RotationKeepsOneOldGenerationOfWholeWrites) {
    eng::testing::TempFolder dir;
    const std::string path = dir / "report.log", target = dir / "target";
    { std::ofstream(target) << "precious\n"; }
    fs::create_symlink(target, path + ".1");
    constexpr uint64_t kCap = 100;
    eng::RotatingFile file;
    ASSERT_TRUE(file.Open(path, kCap));
    const std::string line = std::string(29, 'x') + "\n";
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(file.Append(line));

    EXPECT_EQ(Read(target), "precious\n");
    EXPECT_FALSE(fs::is_symlink(path + ".1"));
    EXPECT_FALSE(fs::exists(path + ".2"));
    for (const auto& p : {path, path + ".1"}) {
        const std::string text = Read(p);
        EXPECT_LE(text.size(), kCap) << p;
        EXPECT_EQ(text.size() % line.size(), 0u) << p;
    }
    EXPECT_EQ(file.size(), fs::file_size(path));
}

// A file-size limit makes writes fail with EFBIG like a full disk; in a child process, so the
// limit stays there. The child exits with the number of reports it saw.
TEST(RotatingFile, AFailedWriteIsReportedOnceNamingTheFile) {
    eng::testing::TempFolder dir;
    const std::string path = dir / "report.log";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> reports;
        eng::RotatingFile file([&](const std::string& p) { reports.push_back(p); });
        if (!file.Open(path, 1u << 20)) ::_exit(100);
        bool failed = false;
        for (int i = 0; i < 10; ++i) failed |= !file.Append(std::string(20, 'y') + "\n");
        const bool named = reports.size() == 1 && reports[0].find(path) != std::string::npos;
        ::_exit(failed && named ? static_cast<int>(reports.size()) : 99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
