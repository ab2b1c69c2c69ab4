/*
 * Gives the shell tests their own name for EngineFixture.
 */
#pragma once
#include "support/EngineFixture.h"

namespace sw::test {

class ShellFixture : public EngineFixture {};

}  // namespace sw::test
