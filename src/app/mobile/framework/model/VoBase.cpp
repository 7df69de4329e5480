/*
 * Stores a non-owning pointer to what Statement::getInstance() returns.
 */
#include "app/mobile/framework/model/VoBase.h"

#include "app/model/Statement.h"

VoBase::VoBase() : statement(&Statement::getInstance()) {}
