/*
 * Repeats create and init so that kFrame names this class's picture.
 */
#include "items/VendingMachine2.h"

VendingMachine2* VendingMachine2::create() { return ink::createAutoreleased<VendingMachine2>(); }

bool VendingMachine2::init() { return initWithFrameName(kFrame); }
