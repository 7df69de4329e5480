#pragma once
// Registers the native side of every extension of the app with the extension registry.
namespace kx {
void registerAll();
}
