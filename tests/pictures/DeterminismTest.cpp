// Generating the picture set twice, on different numbers of threads, gives the same bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Keys are paths relative to the root, so trees under two different roots can be matched file by
// file.
std::map<std::string, std::string> Files(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[fs::relative(entry.path(), root).string()] = bytes.str();
        }
    }
    return files;
}

fs::path Generate(const std::string& name, int threads)
{
    // The name separates the two runs within one test process; the process id separates test
    // processes running at once.
    const fs::path root = fs::temp_directory_path() / ("quorvex-pictures-" + name + "-" +
                                                      std::to_string(::getpid()));
    // Files left by an earlier run would otherwise be counted as this run's output.
    fs::remove_all(root);
    const std::string command = std::string(PICTUREGEN_PATH) + " --data " + (root / "data").string() +
                                " --resources " + (root / "resources").string() + " --content " +
                                QUORVEX_CONTENT_DIR + " --threads " + std::to_string(threads) +
                                " > /dev/null";
    // A function that returns a value cannot use ASSERT, so a failed run is recorded and the path
    // still returned.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return root;
}

TEST(Determinism, TwoRunsGiveIdenticalFiles)
{
    const fs::path first = Generate("a", 1);
    const fs::path second = Generate("b", 4);
    const auto a = Files(first);
    const auto b = Files(second);
    // Keeps two empty or nearly empty trees from passing as identical.
    EXPECT_GT(a.size(), 60u);
    // With equal counts, finding each name of a in b also proves that b has no extra files.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

}  // namespace
