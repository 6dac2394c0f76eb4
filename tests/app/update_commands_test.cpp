/*
 * Exercises checking for, opening the folder of and installing an update through the fixture's
 * `answer`, with a real folder and a real child process. A test places an installer with
 * `add_update`, runs a command, then compares the reply with what is left behind: the audit log,
 * the private copy, the host's quit flag and the record the script writes. The installer is a
 * separate process and the quit comes from another thread, so both are polled for instead of being
 * expected as soon as the command answers.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/commands_fixture.hpp"
#include "support/update_files.hpp"

namespace zorv::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// An installer that records what it was started with, one fact a line, into
// $HOME/installer-record. Python, because it keeps no descriptor of its own
// open while the script runs.
constexpr std::string_view recording_installer = R"(#!/usr/bin/python3
import os, signal, sys
lines = ["arg " + a for a in sys.argv[1:]]
lines.append("program " + sys.argv[0])
for fd in range(256):
    try:
        os.fstat(fd)
        lines.append("fd %d" % fd)
    except OSError:
        pass
lines.append("own session %s" % (os.getsid(0) == os.getpid()))
lines.append("blocked %s" % sorted(signal.pthread_sigmask(signal.SIG_BLOCK, [])))
lines.append("cwd " + os.getcwd())
lines += ["env " + k + "=" + v for k, v in sorted(os.environ.items())]
record = os.path.join(os.environ["HOME"], "installer-record")
with open(record + ".tmp", "w") as out:
    out.write("\n".join(lines) + "\n")
os.rename(record + ".tmp", record)
)";

// A file that is missing or cannot be opened gives an empty list, which is how `wait_for_record`
// reports that no installer ran.
Lines read_lines(const fs::path& path) {
    std::ifstream in(path);
    Lines lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool holds(const Lines& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class UpdateCommandsTest : public CommandsTest {
  protected:
    fs::path updates() const { return home.path() / "ZORV" / "Updates"; }
    // Must stay the path that the script builds from $HOME, or every wait for the record runs to
    // its limit.
    fs::path record() const { return home.path() / "installer-record"; }
    fs::path private_dir() const { return home.path() / "run" / "zorv"; }

    // The returned manifest carries the hash and size of the installer just written, so a test can
    // build the expected reply without working them out itself. `version` changes only the
    // manifest's content; the file name stays the same.
    updater::UpdateManifest add_update(std::string_view installer = recording_installer,
                                       std::string_view version = "1.0.0") {
        UpdateFolder folder(updates());
        auto manifest = folder.add_installer("setup.run", installer, version);
        folder.add_update("zorv-1.0.0.zvupdate", manifest);
        return manifest;
    }

    // Waits for the installer's record; empty when none comes.
    Lines wait_for_record() {
        // At most 500 waits of 10 ms, about 5 s. The script writes a .tmp file and renames it, so
        // once the record exists it is complete.
        for (int i = 0; i < 500 && !fs::exists(record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Reaps children that have ended, without blocking. The loop stops at 0 (children still
        // running) or -1 (none left).
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return read_lines(record());
    }

    // The exit thread must end before the host it holds goes.
    std::chrono::milliseconds wait_for_quit() {
        const auto start = std::chrono::steady_clock::now();
        // Gives up after 5 s and still returns the elapsed time, so a caller must check
        // `quit_requested` itself to tell a quit from a timeout.
        while (!host.quit_requested &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
    }

    std::int64_t audit_rows() {
        const auto count = application->state().db.with([&](store::Store& s) -> std::int64_t {
            // Counts rows that name the new version as the entity, the running version as the
            // details and user 1 as the actor; a row differing in any of these is not counted. A
            // failed query gives -1, so it cannot pass for "no rows".
            auto statement = s.db().prepare(
                "SELECT count(*) FROM audit_log WHERE action = 'self_update' AND entity = 'app' "
                "AND entity_id = '1.0.0' AND details = '0.9.1' AND user_id = 1");
            if (!statement || !statement->step().value_or(false)) return -1;
            return statement->column_int64(0);
        });
        return count.value_or(-1);
    }
};

TEST_F(UpdateCommandsTest, CheckReportsAndCreatesNothing) {
    EXPECT_EQ(answer("check_update"), R"({"current":"0.9.1","dir":")" + updates().string() +
                                          R"(","found":null,"rejected":[]})");
    EXPECT_FALSE(fs::exists(updates()));

    const auto manifest = add_update();
    // Valid JSON that lacks what an update needs: it must be listed as rejected without hiding the
    // good update beside it.
    UpdateFolder(updates()).write("old.zvupdate", "{}");
    EXPECT_EQ(
        answer("check_update"),
        R"({"current":"0.9.1","dir":")" + updates().string() +
            R"(","found":{"kind":"update","version":"1.0.0","released":"2024-01-05","setup":"setup.run","sha256":")" +
            manifest.sha256 + R"(","size":)" + std::to_string(manifest.size) +
            R"(,"notes":"إصلاحات"},"rejected":["old.zvupdate: هذا ليس ملف تحديث من ZORV"]})");
}

TEST_F(UpdateCommandsTest, OpenUpdatesDirCreatesAndShowsIt) {
    EXPECT_EQ(answer("open_updates_dir"), "null");
    EXPECT_TRUE(fs::is_directory(updates()));
    ASSERT_EQ(host.opened.size(), 1U);
    EXPECT_EQ(host.opened[0], updates());
    // A file where the folder should be.
    fs::remove_all(home.path() / "ZORV");
    // With a plain file in the parent's place, creating the folder fails with "Not a directory",
    // and the reply must pass on that system message.
    std::ofstream(home.path() / "ZORV") << "x";
    EXPECT_EQ(answer("open_updates_dir"),
              "ERR: تعذّر إنشاء " + updates().string() + ": Not a directory");
}

TEST_F(UpdateCommandsTest, NothingToInstallTouchesNothing) {
    EXPECT_EQ(answer("install_update"), "ERR: لا يوجد تحديث صالح في المجلد");
    EXPECT_FALSE(fs::exists(private_dir()));
    EXPECT_EQ(audit_rows(), 0);
}

TEST_F(UpdateCommandsTest, InstallStartsTheCopyAloneThenQuits) {
    add_update();
    // What the installer must not inherit: a descriptor without close-on-exec
    // and a blocked signal.
    const int leaked = dup(STDERR_FILENO);
    ASSERT_GT(leaked, 2);
    sigset_t usr1, old;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    // A signal mask is inherited through fork and exec, so without a reset the installer would
    // start with SIGUSR1 blocked. The old mask is kept to be put back below.
    pthread_sigmask(SIG_BLOCK, &usr1, &old);
    setenv("ZORV_TEST_MARK", "passed on", 1);

    EXPECT_EQ(answer("install_update"), "\"1.0.0\"");
    // The mask, descriptor and variable are undone only after the command has answered, because
    // the child takes them over when it starts.
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    close(leaked);
    unsetenv("ZORV_TEST_MARK");
    EXPECT_FALSE(host.quit_requested);  // the reply comes first

    const Lines lines = wait_for_record();
    const fs::path copy = private_dir() / "ZORV_update_1.0.0.run";
    // The script writes its arguments first and its own path next, so the first five lines have
    // fixed places. The path shows that the private copy was run, not the file in the updates
    // folder.
    EXPECT_EQ(
        Lines(lines.begin(), lines.begin() + 5),
        (Lines{"arg /P", "arg /UPDATE", "arg /R", "arg /AllUsers", "program " + copy.string()}));
    EXPECT_EQ(Lines(lines.begin() + 5, lines.begin() + 8), (Lines{"fd 0", "fd 1", "fd 2"}));
    EXPECT_TRUE(holds(lines, "own session True"));
    EXPECT_TRUE(holds(lines, "blocked []"));
    EXPECT_TRUE(holds(lines, "cwd " + fs::current_path().string()));
    EXPECT_TRUE(holds(lines, "env ZORV_TEST_MARK=passed on"));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("env __COMPAT_LAYER");
    }));
    EXPECT_EQ(audit_rows(), 1);

    const auto waited = wait_for_quit();
    EXPECT_TRUE(host.quit_requested);
    EXPECT_GE(waited.count(), 500);  // about 0.8 s after the reply, less the record's time
}

TEST_F(UpdateCommandsTest, NobodyLoggedInStillInstallsWithoutAuditRow) {
    ASSERT_TRUE(call("logout"));
    add_update();
    // Without a session there is no user to log the update under, yet the install goes ahead.
    EXPECT_EQ(answer("install_update"), "\"1.0.0\"");
    EXPECT_FALSE(wait_for_record().empty());
    EXPECT_EQ(audit_rows(), 0);
    // The result is ignored; the call lets the pending quit arrive while `host` still exists.
    wait_for_quit();
}

// Another user could plant or swap the copy in a folder open to others.
TEST_F(UpdateCommandsTest, APrivateFolderOpenToOthersIsRefused) {
    add_update();
    fs::create_directories(private_dir());
    // Adds the bits explicitly, so the folder is open to others whatever the umask was when it was
    // created.
    fs::permissions(private_dir(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
    EXPECT_EQ(answer("install_update"), "ERR: تعذّر تجهيز المثبّت: المجلد المؤقت " +
                                            private_dir().string() + " ليس خاصاً بهذا المستخدم");
    // The refusal comes before anything is copied or logged.
    EXPECT_TRUE(fs::is_empty(private_dir()));
    EXPECT_EQ(audit_rows(), 0);
}

TEST_F(UpdateCommandsTest, AnInstallerThatCannotStartKeepsTheProgram) {
    // Text without a #! line or a known executable format, so the system refuses to execute it.
    // The manifest still matches it, which lets the command get as far as starting it.
    add_update("not a program\n");
    EXPECT_EQ(answer("install_update"), "ERR: تعذّر تشغيل المثبّت: Exec format error");
    // The audit row and the copy stay; nothing ends the program.
    EXPECT_EQ(audit_rows(), 1);
    EXPECT_TRUE(fs::exists(private_dir() / "ZORV_update_1.0.0.run"));
    // Longer than the delay of about 0.8 s before a quit, so one that had been scheduled by
    // mistake would show by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_FALSE(host.quit_requested);
    EXPECT_TRUE(answer("check_update").starts_with(R"({"current":"0.9.1")"));
}

}  // namespace
}  // namespace zorv::testing
