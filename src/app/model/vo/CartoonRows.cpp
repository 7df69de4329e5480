/*
 * Adds a playable row for each cartoon file on disk and later tells such rows from courses, so
 * both can share one list.
 */
#include "app/model/vo/CartoonRows.h"

#include <QFileInfo>
#include <QUrl>

void CartoonRows::append(kp::Value& rows, const std::string& unitFolder)
{
    // Both files present give two rows of the same name; a missing file or a directory gives none.
    for (const char* file : {"cartoon.swf", "cartoon.flv"}) {
        const QString path = QString::fromStdString(unitFolder) + "/" + file;
        if (QFileInfo(path).isFile())
            rows.push_back({{"name", NAME}, {"videoUrl", QUrl::fromLocalFile(path).toString().toStdString()}});
    }
}

bool CartoonRows::isCartoon(const kp::Value& row)
{
    return row.is_object() && row.value("name", std::string()) == NAME && row.contains("videoUrl");
}

// Text must be wholly numeric: "12" gives 12, "12a" gives 0.
int CartoonRows::courseIdOf(const kp::Value& row)
{
    const kp::Value id = row.value("id", kp::Value());
    if (id.is_number_integer())
        return id.get<int>();
    if (id.is_string()) {
        bool ok = false;
        const int v = QString::fromStdString(id.get<std::string>()).toInt(&ok);
        return ok ? v : 0;
    }
    return 0;
}
