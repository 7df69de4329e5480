// sentence_log writes and reads through the table class, with one connection per
// statement against the kept connection (each statement still commits on its own).
#include "app/data/SentenceLogData.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/model/Statement.h"
#include "platform/runtime/Log.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int ROWS = 10000;

// A fresh database file with the app's learning-log schema.
std::string freshDatabase()
{
    // A fixed name, so each call deletes the file the last one left and starts with no rows.
    auto path = std::filesystem::temp_directory_path() / "keltura-bench-data.db";
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::ifstream in(std::string(KELTURA_SOURCE_DIR) + "/tools/db/learning-schema.sql");
    std::ostringstream sql;
    sql << in.rdbuf();
    // A schema that fails is reported on stderr and the path is still returned; the failure then
    // shows in the statements run later.
    if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "schema: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return path.string();
}

// The benchmark's argument picks the connection mode: 0 gives one per statement, any other value
// the kept one. The student set here is the same 1 that writeAll() puts in each row.
void prepare(const benchmark::State& state)
{
    kp::Log::setQuiet(true);
    DataAccess::setKeepOpen(state.range(0) != 0);
    DataAccess::setDatabasePath(freshDatabase());
    Statement::getInstance().studentId = 1;
}

void writeAll(SentenceLogData& data)
{
    for (int i = 0; i < ROWS; ++i) {
        SentenceLog log;
        // Twenty sentences to a course: rows 0 to 19 get course 0, and 10000 rows make 500
        // courses.
        log.courseId = i / 20;
        log.sentenceId = i;
        log.studentId = 1;
        log.listen = 1;
        log.createTime = 1700000000 + i;
        data.add(log);
    }
}

void BM_SentenceLogWrites(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the file and its schema is set-up, so the clock stands still until the first
        // insert.
        state.PauseTiming();
        prepare(state);
        SentenceLogData data;
        state.ResumeTiming();
        writeAll(data);
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}

void BM_SentenceLogReads(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        prepare(state);
        SentenceLogData data;
        // The rows must exist before the clock starts; the timed loop then asks for the same
        // numbers, 0 to 9999, that were written as sentence ids.
        writeAll(data);
        state.ResumeTiming();
        for (int i = 0; i < ROWS; ++i)
            benchmark::DoNotOptimize(data.getSingle(i));
    }
    // Counting rows instead of passes makes the reported rate rows a second.
    state.SetItemsProcessed(state.iterations() * ROWS);
}

// Arg 0: a connection per statement; 1: the kept connection.
BENCHMARK(BM_SentenceLogWrites)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
// One pass already holds 10000 statements, so a single iteration is enough, and each repetition
// begins with a fresh file.
BENCHMARK(BM_SentenceLogReads)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace
