#pragma once
#include "platform/EngineFixture.h"

namespace sw::test {

class ShellFixture : public EngineFixture {};

}  // namespace sw::test
