// A stand-in companion library for the run-time loading tests: one plain export and one
// that counts its calls.
extern "C" {

__attribute__((visibility("default"))) unsigned int DxProbe() { return 0x00080100u; }

__attribute__((visibility("default"))) int ProbeCalls() {
  static int calls = 0;
  return ++calls;
}

}
