// CHARTPLUG_MODULE_INTERNAL: marks plug-in functions reached from inline bodies in host headers.
#pragma once

// Classes that hosts dynamic_cast to keep no key function, so their virtual bodies are
// inline and a host compiles them too. A host never runs those copies: its objects always
// come from the module, so when its compiler devirtualizes a call speculatively the guard
// fails and the ordinary virtual call runs. The functions those bodies call stay hidden
// inside the module; declaring them weak lets such a host link without them.
// The plug-in's own sources and its unit tests (CHARTPLUG_INSIDE_MODULE) need ordinary
// references, so that the linker pulls the definitions out of the static library.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(CHARTPLUG_INSIDE_MODULE)
#define CHARTPLUG_MODULE_INTERNAL __attribute__((weak))
#else
#define CHARTPLUG_MODULE_INTERNAL
#endif
