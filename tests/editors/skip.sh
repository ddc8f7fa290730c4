# Sourced by the editor tests: skip WHY says why a test cannot run here. CTest counts exit 77
# as skipped; under CI (CI set) a missing tool is a failure, so that the tests always run there.
skip() {
  echo "skipped: $*; scripts/install-deps installs what is missing"
  if [ -n "${CI:-}" ]; then
    echo "under CI that is a failure"
    exit 1
  fi
  exit 77
}
