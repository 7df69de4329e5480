/*
 * Forwards each speech operation unchanged to the SpeechAne function of the same name and keeps no
 * state, so what happens without an extension context is decided there.
 */
#include "app/ane/Speech.h"

#include "app/ane/SpeechAne.h"

std::optional<std::string> Speech::init() { return SpeechAne::init(); }
void Speech::StartRecord(const std::string& xmlString) { SpeechAne::StartRecord(xmlString); }
void Speech::EndRecord() { SpeechAne::EndRecord(); }
std::optional<std::string> Speech::GetResult() { return SpeechAne::GetResult(); }
void Speech::PlayAudio(const std::string& file) { SpeechAne::PlayAudio(file); }
void Speech::PauseAudio() { SpeechAne::PauseAudio(); }
void Speech::ResumeAudio() { SpeechAne::ResumeAudio(); }
void Speech::StopPlayAudio() { SpeechAne::StopPlayAudio(); }
