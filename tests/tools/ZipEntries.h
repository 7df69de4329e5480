/*
 * Loads the entries of an archive whole into a map sorted by name; an archive that cannot be
 * opened gives an empty map, so callers have to check for the names they need.
 */
#pragma once
// Test helper: every entry of a zip archive, name to bytes, read with libzip.
#include <QString>

#include <zip.h>

#include <map>
#include <string>

class ZipEntries {
public:
    static std::map<std::string, std::string> read(const QString& path)
    {
        std::map<std::string, std::string> out;
        int err = 0;
        zip_t* za = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
        if (!za)
            return out;
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
            zip_stat_t st;
            zip_stat_index(za, i, 0, &st);
            std::string data(st.size, '\0');
            zip_file_t* f = zip_fopen_index(za, i, 0);
            // An entry is stored only if its full size could be read.
            if (f && zip_fread(f, data.data(), st.size) == zip_int64_t(st.size))
                out[st.name] = data;
            if (f)
                zip_fclose(f);
        }
        zip_close(za);
        return out;
    }
};
