// Turns the list of steps into a player: one step at a time, moved by the
// buttons, the keys, the slider or Play. Without this script every step
// stays on the page one below the other, which is how it prints too.
(function () {
  "use strict";
  var steps = Array.prototype.slice.call(document.querySelectorAll("article.step"));
  if (steps.length === 0)
    return;
  var player = document.getElementById("player");
  var slider = document.getElementById("slider");
  var position = document.getElementById("position");
  var announce = document.getElementById("announce");
  var play = document.getElementById("play");
  var speed = document.getElementById("speed");
  var current = -1;
  var timer = null;

  // The step the address names (#step-12), as an index; -1 when it names none.
  function fromAddress() {
    var match = /^#step-(\d+)$/.exec(window.location.hash);
    if (!match)
      return -1;
    var index = parseInt(match[1], 10) - 1;
    return index >= 0 && index < steps.length ? index : -1;
  }

  // Shows the step at index. A move of the reader's own is a place in the
  // browser's history, so that Back returns to the step before; Play and
  // the address itself only replace the place they are at.
  function show(index, how) {
    index = Math.max(0, Math.min(steps.length - 1, index));
    if (index === current)
      return;
    if (current >= 0)
      steps[current].classList.remove("now");
    current = index;
    var step = steps[current];
    step.classList.add("now");
    // What was said after the last command belongs after the last step.
    document.documentElement.classList.toggle("at-end", current === steps.length - 1);
    var text = "Step " + (current + 1) + " of " + steps.length;
    position.textContent = text;
    slider.value = String(current + 1);
    slider.setAttribute("aria-valuetext", text);
    var heading = step.querySelector("h2");
    var sentence = step.querySelector(".sentence");
    var verdict = step.querySelector(".verdict");
    announce.textContent = (heading ? heading.textContent + ". " : "") + sentence.textContent +
      (verdict ? " " + verdict.textContent : "");
    var address = "#step-" + (current + 1);
    if (how === "push" && window.location.hash !== address)
      window.history.pushState(null, "", address);
    else if (how === "replace")
      window.history.replaceState(null, "", address);
  }

  function stop() {
    if (timer !== null)
      window.clearInterval(timer);
    timer = null;
    play.textContent = "Play";
    play.setAttribute("aria-pressed", "false");
  }

  function start() {
    if (current === steps.length - 1)
      show(0, "replace");
    play.textContent = "Pause";
    play.setAttribute("aria-pressed", "true");
    timer = window.setInterval(function () {
      if (current >= steps.length - 1)
        stop();
      else
        show(current + 1, "replace");
    }, parseInt(speed.value, 10));
  }

  function move(index) {
    stop();
    show(index, "push");
  }

  document.documentElement.classList.add("js");
  player.hidden = false;
  // A step named in the address is scrolled to just below the player, which
  // stays at the top of a large screen.
  function measure() {
    document.documentElement.style.setProperty("--player", player.offsetHeight + "px");
  }
  measure();
  window.addEventListener("resize", measure);
  document.getElementById("first").addEventListener("click", function () { move(0); });
  document.getElementById("back").addEventListener("click", function () { move(current - 1); });
  document.getElementById("forward").addEventListener("click", function () { move(current + 1); });
  document.getElementById("last").addEventListener("click", function () { move(steps.length - 1); });
  play.addEventListener("click", function () {
    if (timer === null)
      start();
    else
      stop();
  });
  speed.addEventListener("change", function () {
    if (timer !== null) {
      stop();
      start();
    }
  });
  slider.addEventListener("input", function () { move(parseInt(slider.value, 10) - 1); });

  document.addEventListener("keydown", function (event) {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)
      return;
    // The slider and the speed list move by these keys themselves, and the
    // cost table, when it has the focus, scrolls by them.
    var target = event.target;
    if (target === slider || target === speed || (target.closest && target.closest(".scroll")))
      return;
    var to = null;
    switch (event.key) {
    case "ArrowRight": case "PageDown": to = current + 1; break;
    case "ArrowLeft": case "PageUp": to = current - 1; break;
    case "Home": to = 0; break;
    case "End": to = steps.length - 1; break;
    default: return;
    }
    event.preventDefault();
    move(to);
  });

  function follow() {
    var index = fromAddress();
    if (index >= 0) {
      stop();
      show(index, "none");
    }
  }
  window.addEventListener("popstate", follow);
  window.addEventListener("hashchange", follow);

  var named = fromAddress();
  show(named >= 0 ? named : 0, "none");
})();
