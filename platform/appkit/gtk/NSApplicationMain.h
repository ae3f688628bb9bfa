#pragma once

/// Runs the application described by the main bundle's "Info" resource
/// (docs/descriptions.md) with the process's arguments, unchanged: every file argument opens
/// as a document of its own, and with none one new untitled document opens. Returns the
/// application loop's exit status once the last window has closed or the application was
/// asked to quit. With no usable display it says so in one line on standard error and
/// returns 1.
int NSApplicationMain(int argc, char** argv);
