#!/usr/bin/env bash
# Serves the browser build (scripts/web.sh) on http://localhost:${PORT:-8080}/ (localhost counts
# as a secure origin, so the service worker and IndexedDB work).
set -euo pipefail
cd "$(dirname "$0")/../build-web" 2>/dev/null || { echo "serve-web: no build-web/: run scripts/web.sh first" >&2; exit 1; }
[ -f index.html ] || { echo "serve-web: build-web/ has no page: run scripts/web.sh first" >&2; exit 1; }
port=${PORT:-8080}
echo "serve-web: http://localhost:$port/" >&2
exec python3 -m http.server "$port" --bind 127.0.0.1
