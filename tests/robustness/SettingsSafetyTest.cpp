// The settings files survive whatever stops their writer. A child process writes them the way the
// game does and is killed just before each of its system calls in turn, or runs out of disk
// space halfway; the files saved before are always there whole, or the new ones are.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "ShellFixture.h"
#include "session/SessionGlobals.h"
#include "shell/Launcher.h"
#include "shell/Preferences.h"
#include "shell/SettingsFolder.h"
#include "shell/ShellGlobals.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int CannotTrace = 77;

// The tracer's view of one child: stopped at its start, then run from system call to system call.
class TracedChild {
public:
    // Forks a child that stops at once under trace, then runs work and exits.
    explicit TracedChild(const std::function<void()>& work)
    {
        pid = fork();
        if (pid == 0) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
                _exit(CannotTrace);
            raise(SIGSTOP);
            work();
            _exit(0);
        }
        waitpid(pid, &status, 0);
        traced = WIFSTOPPED(status);
        if (traced)
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    }

    bool Traced() const { return traced; }

    // Runs the child until it is about to make its n-th system call, and kills it there. False
    // when it finished its work first.
    bool KillBeforeSystemCall(int n)
    {
        int entries = 0;
        bool inCall = false;
        int signal = 0;
        while (true) {
            ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
            waitpid(pid, &status, 0);
            signal = 0;
            if (WIFEXITED(status) || WIFSIGNALED(status))
                return false;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status);  // the child's own signal, passed on
                continue;
            }
            inCall = !inCall;
            if (inCall && ++entries == n) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return true;
            }
        }
    }

    bool FinishedCleanly() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

private:
    pid_t pid = -1;
    int status = 0;
    bool traced = false;
};

class SettingsSafetyTest : public ShellFixture {
protected:
    // Puts the files saved before in place, runs write in a child killed before the first of
    // its system calls, checks, and again for the second call and so on, until a child gets
    // through. Returns how many points were tried.
    int KillAtEveryPoint(const std::function<void()>& saveBefore, const std::function<void()>& write,
                         const std::function<void()>& check)
    {
        for (int point = 1;; ++point) {
            saveBefore();
            TracedChild child(write);
            if (!child.Traced()) {
                ADD_FAILURE() << "the writer cannot be traced here (ptrace refused)";
                return 0;
            }
            const bool killed = child.KillBeforeSystemCall(point);
            check();
            if (!killed) {
                EXPECT_TRUE(child.FinishedCleanly());
                return point;
            }
        }
    }

    // Settings files beside the executable other than the named ones: temporary files left by a
    // killed writer.
    int LeftOver(std::initializer_list<std::filesystem::path> files) const
    {
        int count = 0;
        for (const auto& folder : {root, root / "data"})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.is_regular_file() &&
                    std::find(files.begin(), files.end(), entry.path()) == files.end())
                    ++count;
        return count;
    }
};

PreferencesRecord Saved(int16_t difficulty, int32_t bestScore)
{
    PreferencesRecord record;
    record.difficulty = difficulty;
    record.musicVolumePref = 40;
    record.highScores.fill(bestScore);
    return record;
}

Bytes Encoded(const PreferencesRecord& record)
{
    const PreferencesBytes bytes = EncodePreferences(record);
    return {bytes.begin(), bytes.end()};
}

TEST_F(SettingsSafetyTest, PreferencesKilledAtAnyPointOfTheirWriteAreOldOrNewButWhole)
{
    const Bytes before = Encoded(Saved(1, 5000));
    const Bytes after = Encoded(Saved(3, 77777));
    int oldSeen = 0;
    const int points = KillAtEveryPoint(
        [&] { WriteBytes("preferences.raw", before); },
        [] {
            ApplyPreferences(Saved(3, 77777));
            SavePreferences();
        },
        [&] {
            const Bytes now = ReadBytes("preferences.raw");
            EXPECT_TRUE(now == before || now == after) << now.size() << " bytes";
            oldSeen += now == before;
        });
    EXPECT_GT(points, 3);
    EXPECT_GT(oldSeen, 0);
    EXPECT_EQ(ReadBytes("preferences.raw"), after);

    // What the next start reads is the last whole file.
    ResetSessionGlobals();
    LoadPreferences();
    EXPECT_EQ(session.difficulty, 3);
    EXPECT_EQ(session.highScores[2][2], 77777);
}

TEST_F(SettingsSafetyTest, LauncherSettingsKilledAtAnyPointOfTheirWriteAreOldOrNewButWhole)
{
    headless.dialogs.SetDialogClicks({launcher::FullScreenBox, launcher::GamepadBox, launcher::PlayButton});
    KillAtEveryPoint(
        [this] {
            WriteBytes("data\\fullscreen.stt", {1});
            WriteBytes("data\\gamepad.stt", {0});
        },
        [] { RunLauncherDialog(); },
                     [this] {
                         const Bytes windowed = ReadBytes("data\\fullscreen.stt");
                         const Bytes gamepad = ReadBytes("data\\gamepad.stt");
                         EXPECT_TRUE(windowed == Bytes{1} || windowed == Bytes{0});
                         EXPECT_TRUE(gamepad == Bytes{0} || gamepad == Bytes{1});
                     });
    EXPECT_EQ(ReadBytes("data\\fullscreen.stt"), Bytes{0});
    EXPECT_EQ(ReadBytes("data\\gamepad.stt"), Bytes{1});
}

// Writers killed at every point leave their temporaries; two minutes later the next start removes
// them, and only them: not a fresh one that a game running now may be writing, not a folder, a
// link or a file whose name merely looks alike.
TEST_F(SettingsSafetyTest, TheNextStartRemovesOnlyTheStaleTemporariesOfItsOwnFiles)
{
    namespace fs = std::filesystem;
    KillAtEveryPoint([] {}, [] { SavePreferences(); }, [] {});
    WriteBytes("data\\gamepad.stt.Ab12Cd", {1});
    WriteBytes("data\\.quorvex-write-a1B2c3", {});
    const int leftByKilledWriters = LeftOver({root / "preferences.raw", root / "data/fullscreen.stt",
                                              root / "data/gamepad.stt"});
    ASSERT_GT(leftByKilledWriters, 2);  // the preferences' temporaries among them

    const char* notOurs[] = {"preferences.raw.bak", "preferences.raw.Ab12C", "preferences.raw.Ab12Cde",
                             "preferences.raw.Ab-2Cd", "notes.txt.Ab12Cd", "quorvex-write-a1B2c3",
                             "data\\levels.ini.Ab12Cd"};
    for (const char* name : notOurs)
        WriteBytes(name, {2});
    fs::create_directory(PathOf("data\\gamepad.stt.Dir123"));
    fs::create_symlink(PathOf("preferences.raw.bak"), PathOf("preferences.raw.Link12"));
    const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const auto& folder : {root, root / "data"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (!entry.is_symlink())
                fs::last_write_time(entry.path(), twoMinutesAgo);
    WriteBytes("data\\fullscreen.stt.New123", {3});  // being written now

    headless.dialogs.SetDialogClicks({launcher::QuitButton});
    RunLauncherDialog();
    LoadPreferences();

    EXPECT_EQ(LeftOver({root / "preferences.raw", root / "data/fullscreen.stt", root / "data/gamepad.stt",
                        PathOf("data\\fullscreen.stt.New123"), PathOf("preferences.raw.Link12")}),
              static_cast<int>(std::size(notOurs)));
    for (const char* name : notOurs)
        EXPECT_TRUE(Exists(name)) << name;
    EXPECT_TRUE(Exists("data\\fullscreen.stt.New123"));
    EXPECT_TRUE(fs::is_directory(PathOf("data\\gamepad.stt.Dir123")));
    EXPECT_TRUE(fs::is_symlink(PathOf("preferences.raw.Link12")));
    EXPECT_FALSE(Exists("data\\gamepad.stt.Ab12Cd"));
    EXPECT_FALSE(Exists("data\\.quorvex-write-a1B2c3"));
}

// A disk that fills up while the new file is being written (here: a file size limit below the
// record's size) fails the write: the old file stays as it was and no temporary is left.
TEST_F(SettingsSafetyTest, ADiskFullHalfwayKeepsTheOldPreferences)
{
    const Bytes before = Encoded(Saved(1, 5000));
    WriteBytes("preferences.raw", before);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20, 20};
        setrlimit(RLIMIT_FSIZE, &limit);
        const PreferencesBytes bytes = EncodePreferences(Saved(3, 77777));
        _exit(settings::WriteFile("preferences.raw", bytes.data(), bytes.size()) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write said it succeeded";
    EXPECT_EQ(ReadBytes("preferences.raw"), before);
    EXPECT_EQ(LeftOver({root / "preferences.raw"}), 0);
}

}  // namespace
