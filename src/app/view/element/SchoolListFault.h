#pragma once
// The school screens' lists come from the service. A list call that fails in
// transport brings no answer at all, so the screen on display says so with the
// network popup rather than standing there with an empty list.
//   SchoolListFault::watch(this);   // in a school screen's constructor
#include <string>

class ViewBase;

namespace SchoolListFault {

// The calls whose answers fill the school screens' lists.
bool isListCall(const std::string& method);
// For the screen's life (ViewBase drops its bus listeners when it goes).
void watch(ViewBase* screen);

} // namespace SchoolListFault
