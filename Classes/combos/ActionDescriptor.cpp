/*
 * Creates autoreleased descriptors and duplicates them field by field, so a field added to the
 * class needs a line in copy() too.
 */
#include "combos/ActionDescriptor.h"

ActionDescriptor* ActionDescriptor::create() { return ink::createAutoreleased<ActionDescriptor>(); }

ActionDescriptor* ActionDescriptor::copy() const {
    ActionDescriptor* twin = create();
    twin->name = name;
    twin->damageMultiplier = damageMultiplier;
    twin->cost = cost;
    twin->stars = stars;
    return twin;
}
