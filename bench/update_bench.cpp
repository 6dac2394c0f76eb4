// The update check on a folder of 1,000 signed update files, none newer
// than the running program, against reading the same files and verifying
// their signatures with libsodium directly (simdjson finds the payload and
// the signature); and the SHA-256 of a 256 MiB installer from its file
// against crypto_hash_sha256 of the same bytes in memory. The page's
// auth_state waits behind the check at start, so its time counts.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <simdjson.h>
#include <sodium.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench_folder.hpp"
#include "signing/file_digest.hpp"
#include "signing/hex.hpp"
#include "support/update_files.hpp"
#include "updater/update_check.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int update_files = 1000;
constexpr std::size_t installer_bytes = std::size_t{256} << 20;

// The run's home folder, removed at the end; HOME points at it, so the
// check looks in its ZORV/Updates.
class BenchHome {
  public:
    // folder_ is made before this body runs, so path() can be used here. The manifests carry 0.9.0
    // while check_update asks as 0.9.1, which is why no file becomes a candidate.
    BenchHome() {
        setenv("HOME", path().c_str(), 1);
        zorv::testing::UpdateFolder folder(updates());
        for (int i = 0; i < update_files; ++i) {
            auto manifest = folder.manifest_of("setup.run", std::to_string(i), "0.9.0");
            manifest.notes = "ملاحظات الإصدار رقم " + std::to_string(i);
            folder.add_update("update-" + std::to_string(i) + ".zvupdate", manifest);
        }
        // The temporary stream closes at the end of the statement, so the file is flushed before a
        // benchmark reads it.
        std::ofstream(path() / "installer.run", std::ios::binary) << installer();
    }
    const fs::path& path() const { return folder_.path(); }
    fs::path updates() const { return path() / "ZORV" / "Updates"; }
    fs::path installer_path() const { return path() / "installer.run"; }

    // Made once and kept for the whole run, so that the file and the in-memory reference hash the
    // same bytes and their times compare.
    static const std::string& installer() {
        static const std::string bytes = [] {
            std::string b(installer_bytes, '\0');
            // Bits 24 to 31 of the product give a repeatable, varied pattern: i = 0 gives 0 and i
            // = 1 gives 0x9E.
            for (std::size_t i = 0; i < b.size(); ++i)
                b[i] = static_cast<char>((i * 2654435761U) >> 24U);
            return b;
        }();
        return bytes;
    }

  private:
    zorv::bench::BenchFolder folder_;
};

// Built at the first call and shared after that, since Google Benchmark may call a function
// several times. Callers use it ahead of their timed loop, which keeps the setup out of the
// measurement.
BenchHome& home() {
    static BenchHome value;
    return value;
}

void check_update(benchmark::State& state) {
    // Called for its effect on HOME; the returned object is not needed.
    home();
    for (auto _ : state) {
        const auto outcome = zorv::updater::build_update_check("0.9.1");
        if (outcome.candidate || !outcome.check.rejected.empty())
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(outcome.check.current.data());
    }
    state.counters["files"] = update_files;
}

std::string read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void read_and_verify_reference(benchmark::State& state) {
    const auto key = zorv::signing::hex_decode(zorv::signing::rfc8032_test1_public_hex).value();
    const fs::path folder = home().updates();
    // Kept outside the loop so that its buffers serve one file after another.
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        int verified = 0;
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
        while (const dirent* entry = readdir(dir.get())) {
            if (entry->d_name[0] == '.') continue;
            // simdjson may read past the end of its input, so the text goes into a padded buffer.
            // payload and sig are views into the parser's memory and stay valid only until the
            // next iterate.
            const simdjson::padded_string text(read_whole(folder / entry->d_name));
            auto document = parser.iterate(text);
            std::string_view payload, sig;
            if (document["payload"].get_string().get(payload) ||
                document["sig"].get_string().get(sig))
                continue;
            const auto signature = zorv::signing::hex_decode(sig);
            if (signature &&
                crypto_sign_verify_detached(signature->data(),
                                            reinterpret_cast<const unsigned char*>(payload.data()),
                                            payload.size(), key.data()) == 0)
                ++verified;
        }
        // A file that fails to parse or verify only lowers the count, so this check keeps a
        // shortened run from passing as a fast one.
        if (verified != update_files) state.SkipWithError("a signature did not verify");
    }
}

void sha256_file(benchmark::State& state) {
    const fs::path path = home().installer_path();
    for (auto _ : state) {
        const auto digest = zorv::signing::sha256_file_hex(path);
        // The size is compared too, so a file read only in part cannot count as a fast hash.
        if (!digest || digest->size != installer_bytes) state.SkipWithError("hash failed");
    }
    // Both SHA-256 benchmarks report bytes per second over the same size, so they can be compared
    // directly.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(installer_bytes));
}

void sha256_memory_reference(benchmark::State& state) {
    // Fetched before the loop, so that filling the 256 MiB is not timed.
    const std::string& bytes = BenchHome::installer();
    unsigned char hash[crypto_hash_sha256_BYTES];
    for (auto _ : state) {
        crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(bytes.data()),
                           bytes.size());
        benchmark::DoNotOptimize(hash);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(installer_bytes));
}

BENCHMARK(read_and_verify_reference)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(check_update)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(sha256_memory_reference)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(sha256_file)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The library's own main, which does not call keep_freed_memory as run_benchmarks does.
BENCHMARK_MAIN();
