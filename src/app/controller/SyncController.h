#pragma once
// Base of the controllers whose screens exchange the learning logs with the
// service. synchronize() runs one synchronisation for the signed-in pupil:
//   download ("Student.synchronize" with the last sync time) -> merge by change
//   times -> upload of the rows the service lacks ("Student.synchronize_up", sent
//   even when empty) -> stamp the service's time T on the uploaded rows (today's
//   day rows only), the student row and the app state -> teacher remarks ->
//   success popup and "dontNeed".
// The answer handlers are on the shared bus only while their answer is awaited,
// and only one of each type at a time, whichever controller added it: a second
// start during a running synchronisation sends its download but is not merged.
// The merge's writes commit together, so a failure leaves no half-merged logs.
// A call that fails in transport, or gets no answer within ANSWER_TIMEOUT_MS,
// ends as a failure (button reset, failure popup, waiting popups closed). Only
// the fault of the awaited call ends it, not that of an overlapping start; at
// the time-out the calls still under way are cancelled, so no late answer is
// merged after the failure popup (the remote client itself would wait longer).
#include "app/mobile/framework/controller/ControllerBase.h"
#include "platform/runtime/Value.h"

#include <cstdint>
#include <memory>

class AppEvent;
class Statement;
class SyncButton;

class SyncController : public ControllerBase {
public:
    static constexpr int ANSWER_TIMEOUT_MS = 60000;
    static constexpr const char* WAITING_TEXT = "同步需要一会儿，请耐心等待";

    explicit SyncController(std::shared_ptr<ModelBase> model);
    ~SyncController() override;

    // Starts a synchronisation for studentId of the app state; returns at once.
    void synchronize();

    // The sync button of the screen that starts the synchronisation; reset at its end.
    std::shared_ptr<SyncButton> syncBtn;

    enum class Phase { Idle, Download, Upload };
    Phase phase() const { return phase_; }

protected:
    Statement& statement() const;

private:
    void onDownload(AppEvent& e);
    void onUpload(AppEvent& e);
    void onFault(AppEvent& e);
    void await(Phase phase);
    void started(std::uint64_t call);
    void stopWaiting();
    void failureEnd();
    void successEnd();
    void resetButtons();

    kp::Value upload_;  // the running synchronisation's upload object
    kp::Value remarks_; // and its remark list
    Phase phase_ = Phase::Idle;
    std::uint64_t timer_ = 0;
    std::uint64_t call_ = 0; // the awaited call; STARTING while its operation runs
    static constexpr std::uint64_t STARTING = ~std::uint64_t(0);
};
