#pragma once

// Meets the web engine's conditions that must hold before the application object exists; call it first in
// main (and in the main of a test that shows web pages).
void prepareWebEngine();
