/*
 * Supplies the pipe guy's stats and tree; it overrides no fighting method, so its blows and blocks
 * are Enemy's own.
 */
#include "ai/PipeGuy.h"

#include "ai/PipeGuyBehavior.h"

PipeGuy* PipeGuy::create() { return ink::createAutoreleased<PipeGuy>(); }

bool PipeGuy::init() {
    return initWithStats({"pipeGuy_standing0.png", "pipeGuyMovements.xml", "pipeGuyCombinations.xml", 120, 130, 20, 2.0f,
                          80, true, 40, std::nullopt});
}

void PipeGuy::initAI() { behavior_ = PipeGuyBehavior::create(this, target_, allies_); }
