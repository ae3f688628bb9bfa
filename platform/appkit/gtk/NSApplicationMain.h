#pragma once

/// Runs the application described by the main bundle's "Info" resource
/// (docs/descriptions.md) with the process's arguments, unchanged: every file argument opens
/// as a document of its own, and with none one new untitled document opens. Returns the
/// application loop's exit status once the last window has closed or the application was
/// asked to quit: by its Quit command, or by SIGINT, SIGTERM or SIGHUP from the moment it
/// starts. With no usable display it says so in one line on standard error and returns 1, and
/// when the X server goes it says which display it lost and ends with status 1. Where the
/// session has no bus it runs without one rather than have GLib start a bus that outlives it.
int NSApplicationMain(int argc, char** argv);
