# Sourced by the peer scripts: where the C++ peers are built. build-peers/ at the project's
# root (beside build/, ignored by git) when it is writable, else a folder under $TMPDIR;
# PEERS_BUILD overrides both.
peers_build() {
  local here="$1" b="${PEERS_BUILD:-$1/../../build-peers}"
  if ! mkdir -p "$b" 2>/dev/null || ! [[ -w $b ]]; then b="${TMPDIR:-/tmp}/chartplug-peers-build"; mkdir -p "$b"; fi
  (cd "$b" && pwd)
}
