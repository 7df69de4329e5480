#pragma once
// The service's data: accounts, the areas, schools and classes, the textbook
// catalogue and each pupil's learning logs, in one SQLite file in the data
// folder, created and seeded on first start.
#include "service/Database.h"

#include <string>

namespace svc {

class Store {
public:
    // dataDir/keltura-service.db; seedDir holds the SQL sources of the areas,
    // catalogue and schools (files with "schema" in their name run first).
    Store(const std::string& dataDir, const std::string& seedDir);

    Database& db() { return db_; }

    // Newest change time of the catalogue, in whole seconds.
    long long catalogueTime();

private:
    void createTables();
    void seed(const std::string& seedDir);
    void seedClasses();

    Database db_;
};

} // namespace svc
