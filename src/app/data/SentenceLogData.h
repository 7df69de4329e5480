/*
 * Binds the shared per-student queries to the sentence_log table. Single rows are looked up by
 * sentenceId, while the list takes a courseId, which lets SentenceData fetch the logs of a whole
 * course with one query.
 */
#pragma once
// sentence_log: one row per pupil and sentence.
#include "app/data/LogDataBase.h"
#include "app/mobile/framework/data/IData.h"
#include "app/model/entity/SentenceLog.h"

class SentenceLogData : public LogDataBase, public IData<SentenceLog> {
public:
    SentenceLogData() : LogDataBase("sentence_log") {}

    std::optional<kp::Value> getSingle(int sentenceId) const { return studentRow("sentenceId", sentenceId); }
    std::optional<kp::Value> getSentenceLog(int sentenceId) const { return getSingle(sentenceId); }

    // Passes the log on without putting the current student in it or checking for an existing row.
    int add(const SentenceLog& log) override { return insert(log); }
    int addSentenceLog(const SentenceLog& log) { return add(log); }

    // The current student's row of the entity's sentenceId.
    int update(const SentenceLog& log) override { return updateStudentRows(log, "sentenceId", log.sentenceId); }
    int updateSentenceLog(const SentenceLog& log) { return update(log); }

    // id is the row id, not a sentenceId.
    int del(int id) override { return deleteStudentRow(id); }

    kp::Value getSentenceLogList(int courseId) const { return studentRows("courseId", courseId); }
    kp::Value getList(int courseId) const { return getSentenceLogList(courseId); }
    kp::Value getSentenceLogListSync() const { return changedRows(); }
};
