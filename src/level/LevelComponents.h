#pragma once
// The components of src/level/, registered for templates by one explicit call (the app makes it
// at start-up): a program has every component its content can name, however little of this
// floor it otherwise links.

namespace pigmenta {

void RegisterLevelComponents();

}  // namespace pigmenta
