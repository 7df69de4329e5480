#pragma once
// The process's resident memory now, in MB (Linux).
#include <fstream>
#include <unistd.h>

inline double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
