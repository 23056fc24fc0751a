#include "hostsim/com_model.h"

#include <objbase.h>

namespace {

// Apartment set-ups the scope took off the thread, given back at its end.
int gTakenOff = 0;

}  // namespace

// Wine's item dialog leaves COM set up apartment-threaded on the thread
// that showed it, once more with every dialog (seen here: one set-up left
// per call): the scope takes such set-ups off first, as a thread that
// never showed one would be, and puts them back at its end.
MultithreadedComScope::MultithreadedComScope() {
  gTakenOff = 0;
  HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  while (result == RPC_E_CHANGED_MODE && gTakenOff < 100000) {
    CoUninitialize();
    ++gTakenOff;
    result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  set_ = SUCCEEDED(result);
}

MultithreadedComScope::~MultithreadedComScope() {
  if (set_) CoUninitialize();
  for (; gTakenOff > 0; --gTakenOff) CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}
