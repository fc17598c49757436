// The run's token, which the socket must carry. It comes in the address zorlat-host printed and
// is then kept in this tab's session storage, which belongs to this page's origin alone (scheme,
// host and port), so a reload works, another playground on another port keeps its own, and no
// other local server can read it, as it could a cookie. It leaves the address bar at once, so
// it is not shown, bookmarked or shared with the address.

const kKey = "zorlat-token";

// The token, or null when the address had none and this tab never had one.
export function takeToken() {
  const params = new URLSearchParams(location.search);
  const given = params.get("token");
  if (given) {
    try {
      sessionStorage.setItem(kKey, given);
    } catch {
      // Storage refused (a private mode): the token still serves this load.
    }
    params.delete("token");
    const rest = params.toString();
    history.replaceState(history.state, "", `${location.pathname}${rest ? `?${rest}` : ""}${location.hash}`);
    return given;
  }
  try {
    return sessionStorage.getItem(kKey);
  } catch {
    return null;
  }
}
