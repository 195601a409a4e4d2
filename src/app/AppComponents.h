#pragma once
// Registers the components of every floor for templates, once, before any content is read:
// the program has every component a template can name (a shell kind is named only in its
// template), without linking whole libraries. The app calls it at start-up; programs that
// read content without the app (tests, benchmarks) call it first too.

namespace pigmenta {

void RegisterAllComponents();

}  // namespace pigmenta
