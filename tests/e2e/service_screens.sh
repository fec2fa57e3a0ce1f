#!/usr/bin/env bash
# The service layer's screens through the real executable: the store review once play time has
# reached 2400 s (the review store's panel, closed by autoplay's tap, then reviewRequested saved
# and "ze_store_review" sent, and no second review), a review failure from the SDK settings, the
# consent dialog (--service-screen consent) freezing the game until autoplay taps Accept, and the
# connectivity notice (--service-screen connectivity) opening after 3 s offline in the device
# language and closing when the network comes back.
# Args: $1 = path of springhand, $2 = source dir.
source "$(dirname "$0")/common.bash" "$@"
: "${SRC:?source dir}"
DIR="$TMP/data"

fail() {
    echo "FAIL: $*"
    echo "--- log (last lines)"; tail -n 30 "$TMP/log" 2>/dev/null
    echo "--- stderr"; tail -n 10 "$TMP/err" 2>/dev/null
    exit 1
}

run() {
    rm -f "$TMP/log"
    "$BIN" --headless --no-render --data-dir "$DIR" --content "$SRC/content" --log "$TMP/log" "$@" \
        >"$TMP/out" 2>"$TMP/err" || fail "springhand exited with $?"
}

# Sets fields of the hub's stored record: set_record key=json...
set_record() {
    python3 - "$DIR/prefs.json" "$@" <<'EOF2'
import json, sys
path = sys.argv[1]
prefs = json.load(open(path))
key = "Zelto.HyperCasual.SystemService.SaveData"
rec = json.loads(prefs[key])
for kv in sys.argv[2:]:
    k, v = kv.split("=", 1)
    rec[k] = json.loads(v)
prefs[key] = json.dumps(rec)
json.dump(prefs, open(path, "w"))
EOF2
}
record_field() {
    python3 -c 'import json,sys; p=json.load(open(sys.argv[1])); print(json.dumps(json.loads(p["Zelto.HyperCasual.SystemService.SaveData"])[sys.argv[2]]))' "$DIR/prefs.json" "$1"
}

# --- Store review at 2400 s, once.
run --frames 30
set_record totalPlayTime=2390.0
run --autoplay --frames 4000
grep -q "StoreReview: .* >= 2400" "$TMP/log" || fail "no review at the threshold"
grep -q "\[ReviewStore\] review panel opened" "$TMP/log" || fail "the review panel did not open"
grep -q "\[ReviewStore\] review panel closed" "$TMP/log" || fail "autoplay did not close the review panel"
grep -q "CoAndroidReview end : NoError" "$TMP/log" || fail "the review did not complete"
[[ $(record_field reviewRequested) == true ]] || fail "reviewRequested was not saved"
[[ $(grep -c '"name":"ze_store_review"' "$DIR/analytics.jsonl") == 1 ]] || fail "ze_store_review not sent once"
run --autoplay --frames 4000
grep -q "StoreReview:" "$TMP/log" && fail "a second review was asked for"

# --- A failing review store: logged, and the review still counts as asked.
echo '{"storeReview": {"requestError": "PlayStoreNotFound"}}' >"$TMP/sdk.json"
rm -rf "$DIR"
run --frames 30
set_record totalPlayTime=2390.0
run --autoplay --frames 4000 --sdk-config "$TMP/sdk.json"
grep -q "RequestReviewFlow Error: PlayStoreNotFound" "$TMP/log" || fail "the review failure was not logged"
grep -q "review panel opened" "$TMP/log" && fail "the panel opened after a failed request"
[[ $(record_field reviewRequested) == true ]] || fail "a failed review was asked again next time"
echo '{"storeReview": {"launchError": "Later"}}' >"$TMP/bad.json"
"$BIN" --headless --no-render --frames 1 --data-dir "$DIR" --sdk-config "$TMP/bad.json" >/dev/null 2>"$TMP/err"
[[ $? == 2 ]] && grep -q "storeReview.launchError" "$TMP/err" || fail "a bad storeReview setting was not refused"

# --- The consent dialog, for a person without consent in the GDPR region: frozen until Accept,
# which autoplay taps, and the consent then held by the mediation SDK.
rm -rf "$DIR"
run --autoplay --frames 240 --service-screen consent --sdk-config "$SRC/tests/data/sdk/ads_gdpr_no_consent.json"
grep -q "consent dialog shown" "$TMP/log" || fail "the consent dialog was not shown"
grep -q "OnClickGdprAccept" "$TMP/log" || fail "autoplay did not accept"
grep -q "Accept Gdpr: True" "$TMP/log" || fail "the mediation SDK does not hold the consent"
grep -q "consent dialog accepted; time scale 1.0" "$TMP/log" || fail "the time scale did not come back"
# Consent already given (the default settings), or no consent outside the GDPR region: no dialog.
echo '{"mediation": {"hasUserConsent": false, "consentGeography": "Other"}}' >"$TMP/other.json"
for cfg in "" "$TMP/other.json"; do
    rm -rf "$DIR"
    run --autoplay --frames 240 --service-screen consent ${cfg:+--sdk-config "$cfg"}
    grep -q "no consent dialog needed" "$TMP/log" || fail "no word that the dialog is not needed (${cfg:-default})"
    grep -q "consent dialog shown\|OnClickGdprAccept" "$TMP/log" && fail "the dialog was shown (${cfg:-default})"
done

# --- The connectivity notice, offline past its 3 s tolerance, in the device language.
for case in "en_US:Can't load data Check your connection" "ja_JP:データを読み込めません 接続を確認してください" \
            "zh_CN:读取数据失败 请检查您的网络连接状态"; do
    lang=${case%%:*} message=${case#*:}
    rm -rf "$DIR" "$TMP/log"
    env LANG="$lang.UTF-8" LC_ALL= LC_MESSAGES= "$BIN" --headless --no-render --data-dir "$DIR" --content "$SRC/content" \
        --log "$TMP/log" --offline --frames 300 --service-screen connectivity >"$TMP/out" 2>"$TMP/err" \
        || fail "springhand exited with $?"
    grep -qF "connectivity notice opened: $message" "$TMP/log" || fail "$lang: the notice did not open offline in its language"
    grep -q "CheckConnection : 3.0" "$TMP/log" || fail "$lang: opened before the tolerance"
done
# The network back (development key N): closes by itself, where this machine has a network.
if ls /sys/class/net | grep -qv '^lo$' && grep -qs up $(ls -d /sys/class/net/*/operstate | grep -v /lo/); then
    echo '[{"frame": 400, "key": "N"}]' >"$TMP/n.json"
    rm -rf "$DIR"
    run --offline --dev --frames 600 --service-screen connectivity --input-script "$TMP/n.json"
    grep -q "connectivity notice closed" "$TMP/log" || fail "the notice did not close with the network back"
fi
echo "service screens: ok"
