// The Host menu, for a tester: fail the next call, or every call from now on, of a host function
// the plug-in has called (listed with its counts), or clear the faults; and after each action
// the host's report: the plug-in's answer, its alerts, the judge's verdict on the document and
// the host resources it holds by kind. A planned fault is stated plainly above the artboard.

export function createHostMenu({ send }) {
  const $ = (id) => document.getElementById(id);
  const layer = $("fault-layer");
  const list = $("fault-function");
  let open = false;

  function close() {
    layer.hidden = true;
    open = false;
  }

  // The list comes from the host; the dialog opens when it arrives.
  function showCalls(message) {
    list.replaceChildren(
      ...message.functions.map((entry) => {
        const option = document.createElement("option");
        option.value = entry.name;
        option.textContent = `${entry.name} (${entry.calls})`;
        return option;
      }),
    );
    $("fault-other").value = "";
    $("fault-summary").textContent = `${message.total} host calls so far, ${message.functions.length} functions`;
    layer.hidden = false;
    open = true;
    list.focus();
  }

  $("fault-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const name = $("fault-other").value.trim() || list.value;
    if (!name) return;
    const mode = $("fault-always").checked ? "always" : "next";
    const code = $("fault-code").value || "FALT";
    send({ t: "host", item: "fault", function: name, mode, code });
    close();
  });
  $("fault-cancel").addEventListener("click", close);
  layer.addEventListener("keydown", (event) => {
    if (event.key === "Escape") close();
  });

  function choose(item) {
    if (item === "host-fault") send({ t: "host", item: "calls" });
    else if (item === "host-clear") send({ t: "host", item: "clear" });
  }

  function show(host) {
    if (!host) return;
    const banner = $("fault-banner");
    banner.hidden = host.faults.length === 0;
    banner.textContent = host.faults
      .map((f) => `Fault planned: ${f.mode === "next" ? "the next call" : "every call from now on"} of ${f.function} fails with '${f.code}'`)
      .join(" · ");
    $("host-clear").disabled = host.faults.length === 0;
    const report = $("host-report");
    const kinds = Object.entries(host.outstanding).map(([kind, count]) => `${kind} ${count}`);
    const verdict = !host.judge.document
      ? "no document"
      : host.judge.problems.length === 0
        ? "sound"
        : `${host.judge.problems.length} problem${host.judge.problems.length === 1 ? "" : "s"}: ${host.judge.problems.join("; ")}`;
    $("host-answer").textContent = host.action ? `${host.action}: answered ${host.answer}` : "";
    $("host-alerts").textContent = host.alerts.length ? `alert: ${host.alerts.join(" / ")}` : "";
    $("host-judge").textContent = `judge: ${verdict}`;
    $("host-judge").classList.toggle("problem", host.judge.problems.length > 0);
    $("host-outstanding").textContent = `outstanding: ${kinds.length ? kinds.join(", ") : "none"}`;
    report.dataset.answer = host.answer;
  }

  return { choose, show, showCalls, get open() { return open; } };
}
