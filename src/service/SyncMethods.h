#pragma once
// The learning-log exchange: "Student.synchronize" gives the pupil's rows the
// service stored after the time sent, with the four counters and the teacher
// remarks; "Student.synchronize_up" stores the uploaded rows (newer ones
// replace older ones by key) and answers the synchronisation time.
#include "service/MethodTable.h"

namespace svc {

class SyncMethods {
public:
    static void install(MethodTable& table, ServiceContext& context);
    // Adds a teacher remark for a pupil's course on the day of createTime.
    static void addRemark(ServiceContext& context, long long memberId, long long courseId, long long createTime,
        long long remark);
};

} // namespace svc
