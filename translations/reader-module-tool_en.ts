<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WindowText</name>
    <message>
        <source>Reader Module Tool %1</source>
        <translation>Reader Module Tool %1</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licence: %1</translation>
    </message>
    <message>
        <source>Settings file: %1</source>
        <translation>Settings file: %1</translation>
    </message>
    <message>
        <source>About Reader Module Tool</source>
        <translation>About Reader Module Tool</translation>
    </message>
    <message>
        <source>Close this box</source>
        <translation>Close this box</translation>
    </message>
    <message>
        <source>Card log</source>
        <translation>Card log</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Cards in the last minute</source>
        <translation>Cards in the last minute</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>Could not save %1: %2</translation>
    </message>
    <message>
        <source>Cards in the last minute: %1 (%2 in all)</source>
        <translation>Cards in the last minute: %1 (%2 in all)</translation>
    </message>
    <message>
        <source>%1; dropped: %2 oldest reads, %3 oldest cards</source>
        <translation>%1; dropped: %2 oldest reads, %3 oldest cards</translation>
    </message>
    <message>
        <source>Window contents</source>
        <translation>Window contents</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>CONFIG</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>No device is selected: the configuration goes to the module selected in the device list.</source>
        <translation>No device is selected: the configuration goes to the module selected in the device list.</translation>
    </message>
    <message>
        <source>The module refused the item %1; the write is stopped and the module has not saved the new settings.</source>
        <translation>The module refused the item %1; the write is stopped and the module has not saved the new settings.</translation>
    </message>
    <message>
        <source>通信错误！</source>
        <translation>Communication error!</translation>
    </message>
    <message>
        <source>The module did not send its settings before the write, so nothing was written; check that it is on and reachable, then try again.</source>
        <translation>The module did not send its settings before the write, so nothing was written; check that it is on and reachable, then try again.</translation>
    </message>
    <message>
        <source>The module at %1 is %2, not %3; nothing was written.</source>
        <translation>The module at %1 is %2, not %3; nothing was written.</translation>
    </message>
    <message>
        <source>There is no open connection to the module: click &quot;Connect&quot; and wait until the button reads &quot;CONFIG&quot;.</source>
        <translation>There is no open connection to the module: click &quot;Connect&quot; and wait until the button reads &quot;Configure&quot;.</translation>
    </message>
    <message>
        <source>The configuration item could not be sent; the write is stopped.</source>
        <translation>The configuration item could not be sent; the write is stopped.</translation>
    </message>
    <message>
        <source>IP does not exist, please new connection！</source>
        <translation>The IP address does not exist, please connect again!</translation>
    </message>
    <message>
        <source>notes</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>saved; reading the settings back...</source>
        <translation>saved; reading the settings back...</translation>
    </message>
    <message>
        <source>reading the module&apos;s settings first...</source>
        <translation>reading the module&apos;s settings first...</translation>
    </message>
    <message>
        <source>refused: %1; waiting for the module to take it</source>
        <translation>refused: %1; waiting for the module to take it</translation>
    </message>
    <message>
        <source>no answer to %1 after %2 tries; the module may have restarted: writing again from the first item</source>
        <translation>no answer to %1 after %2 tries; the module may have restarted: writing again from the first item</translation>
    </message>
    <message>
        <source>no acknowledgement of Save after %1 tries; reading the settings back...</source>
        <translation>no acknowledgement of Save after %1 tries; reading the settings back...</translation>
    </message>
    <message>
        <source>not saved: the module holds other settings</source>
        <translation>not saved: the module holds other settings</translation>
    </message>
    <message>
        <source>not saved: no answer to Save or to the read-back</source>
        <translation>not saved: no answer to Save or to the read-back</translation>
    </message>
    <message>
        <source>verified: the module holds what was written</source>
        <translation>verified: the module holds what was written</translation>
    </message>
    <message>
        <source>saved, not verified: no answer in %1 s</source>
        <translation>saved, not verified: no answer in %1 s</translation>
    </message>
    <message>
        <source>The module did not answer the read-back after Save, so the new settings could not be verified; click &quot;Read Config&quot; to see them.</source>
        <translation>The module did not answer the read-back after Save, so the new settings could not be verified; click &quot;Read Config&quot; to see them.</translation>
    </message>
    <message>
        <source>These settings go to the module, then Save:

%1
Write them?</source>
        <translation>These settings go to the module, then Save:

%1
Write them?</translation>
    </message>
    <message>
        <source>item %1 of %2: %3</source>
        <translation>item %1 of %2: %3</translation>
    </message>
    <message>
        <source>%1, try %2</source>
        <translation>%1, try %2</translation>
    </message>
    <message>
        <source>refused: %1, not saved</source>
        <translation>refused: %1, not saved</translation>
    </message>
    <message>
        <source>%1: no acknowledgement after %2 tries</source>
        <translation>%1: no acknowledgement after %2 tries</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>IP has been modified or not connected，Please new operation！</source>
        <translation>The IP address has changed or is not connected, please try again!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>saved, but the read-back differs</source>
        <translation>saved, but the read-back differs</translation>
    </message>
    <message>
        <source>The module saved settings other than those written:
%1</source>
        <translation>The module saved settings other than those written:
%1</translation>
    </message>
    <message>
        <source>the connection to the module was lost; click &quot;Connect&quot;</source>
        <translation>the connection to the module was lost; click &quot;Connect&quot;</translation>
    </message>
    <message>
        <source>other network: configure by MAC</source>
        <translation>other network: configure by MAC</translation>
    </message>
    <message>
        <source>all adapters</source>
        <translation>all adapters</translation>
    </message>
    <message>
        <source>Local UDP port %1 is in use by another program; close it and search again.</source>
        <translation>Local UDP port %1 is in use by another program; close it and search again.</translation>
    </message>
    <message>
        <source>The search request could not be sent to %1 port %2%3; check the network connection of this PC and search again.</source>
        <translation>The search request could not be sent to %1 port %2%3; check the network connection of this PC and search again.</translation>
    </message>
    <message>
        <source>Searching IP......</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>Please first choose device IP, configuration</source>
        <translation>Please choose a device IP first, then configure it</translation>
    </message>
    <message>
        <source>Network error, please join operation anew！</source>
        <translation>Network error, please try again!</translation>
    </message>
    <message>
        <source>search completed......</source>
        <translation>Search completed.</translation>
    </message>
    <message>
        <source>Please select need operation of the equipment IP, and then to control</source>
        <translation>Please select the IP of the device to work on, then control it</translation>
    </message>
    <message>
        <source>Find no control network equipment, please new operation！</source>
        <translation>No module found on the network, please try again!</translation>
    </message>
    <message>
        <source>And equipment connect lost, please confirm equipment network mode and IP is correct, from the rev. Equipment</source>
        <translation>The connection to the device was lost; please check the device&apos;s network mode and IP address, then connect again</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>reader</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Takes effect at the next start</source>
        <translation>Takes effect at the next start</translation>
    </message>
    <message>
        <source>File(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>View(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Traffic log</source>
        <translation>Traffic log</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Reader</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Scanning equipment IP</source>
        <translation>Scanning for modules</translation>
    </message>
    <message>
        <source>读取控制状态</source>
        <translation>Reading the relay states</translation>
    </message>
    <message>
        <source>DeviceIP list       MAC  </source>
        <translation>Device IP list       MAC  </translation>
    </message>
    <message>
        <source>Device list</source>
        <translation>Device list</translation>
    </message>
    <message>
        <source>Device IP list</source>
        <translation>Device IP list</translation>
    </message>
    <message>
        <source>Device MAC list</source>
        <translation>Device MAC list</translation>
    </message>
    <message>
        <source>direct ip</source>
        <translation>Direct IP</translation>
    </message>
    <message>
        <source>Reach one module by its address over TCP, and sweep a network</source>
        <translation>Reach one module by its address over TCP, and sweep a network</translation>
    </message>
    <message>
        <source>Direct IP, part 1</source>
        <translation>Direct IP, part 1</translation>
    </message>
    <message>
        <source>The module&apos;s address for &quot;direct ip&quot;; for the sweep its network and last host, part 1</source>
        <translation>The module&apos;s address for &quot;Direct IP&quot;; for the sweep its network and last host, part 1</translation>
    </message>
    <message>
        <source>Direct IP, part 2</source>
        <translation>Direct IP, part 2</translation>
    </message>
    <message>
        <source>The module&apos;s address for &quot;direct ip&quot;; for the sweep its network and last host, part 2</source>
        <translation>The module&apos;s address for &quot;Direct IP&quot;; for the sweep its network and last host, part 2</translation>
    </message>
    <message>
        <source>Direct IP, part 3</source>
        <translation>Direct IP, part 3</translation>
    </message>
    <message>
        <source>The module&apos;s address for &quot;direct ip&quot;; for the sweep its network and last host, part 3</source>
        <translation>The module&apos;s address for &quot;Direct IP&quot;; for the sweep its network and last host, part 3</translation>
    </message>
    <message>
        <source>Direct IP, part 4</source>
        <translation>Direct IP, part 4</translation>
    </message>
    <message>
        <source>The module&apos;s address for &quot;direct ip&quot;; for the sweep its network and last host, part 4</source>
        <translation>The module&apos;s address for &quot;Direct IP&quot;; for the sweep its network and last host, part 4</translation>
    </message>
    <message>
        <source>Device Connection</source>
        <translation>Device Connection</translation>
    </message>
    <message>
        <source>Reader link state</source>
        <translation>Reader link state</translation>
    </message>
    <message>
        <source>Legend: selected</source>
        <translation>Legend: selected</translation>
    </message>
    <message>
        <source>selected</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>Legend: not selected</source>
        <translation>Legend: not selected</translation>
    </message>
    <message>
        <source>Not select</source>
        <translation>Not selected</translation>
    </message>
    <message>
        <source>Search status lamp</source>
        <translation>Search status lamp</translation>
    </message>
    <message>
        <source>Search Device</source>
        <translation>Search Device</translation>
    </message>
    <message>
        <source>Search the LAN for modules (F5)</source>
        <translation>Search the LAN for modules (F5)</translation>
    </message>
    <message>
        <source>Search on:</source>
        <translation>Search on:</translation>
    </message>
    <message>
        <source>Search on</source>
        <translation>Search on</translation>
    </message>
    <message>
        <source>The network adapter that the search is sent from</source>
        <translation>The network adapter that the search is sent from</translation>
    </message>
    <message>
        <source>CARD TYPE choice</source>
        <translation>Card type</translation>
    </message>
    <message>
        <source>ID IC|IC卡读卡器|身份证卡读卡器|HID卡读卡器</source>
        <translation>ID IC|IC card reader|ID card reader|HID card reader</translation>
    </message>
    <message>
        <source>Card type</source>
        <translation>Card type</translation>
    </message>
    <message>
        <source>The kind of card reader</source>
        <translation>The kind of card reader</translation>
    </message>
    <message>
        <source>ID CONFIG</source>
        <translation>ID configuration</translation>
    </message>
    <message>
        <source>choose</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Write the device ID typed beside this box to the module</source>
        <translation>Write the device ID typed beside this box to the module</translation>
    </message>
    <message>
        <source>Device ID byte 1</source>
        <translation>Device ID byte 1</translation>
    </message>
    <message>
        <source>The device ID to write, byte 1, in hex</source>
        <translation>The device ID to write, byte 1, in hex</translation>
    </message>
    <message>
        <source>Device ID byte 2</source>
        <translation>Device ID byte 2</translation>
    </message>
    <message>
        <source>The device ID to write, byte 2, in hex</source>
        <translation>The device ID to write, byte 2, in hex</translation>
    </message>
    <message>
        <source>Device ID byte 3</source>
        <translation>Device ID byte 3</translation>
    </message>
    <message>
        <source>The device ID to write, byte 3, in hex</source>
        <translation>The device ID to write, byte 3, in hex</translation>
    </message>
    <message>
        <source>Device ID byte 4</source>
        <translation>Device ID byte 4</translation>
    </message>
    <message>
        <source>The device ID to write, byte 4, in hex</source>
        <translation>The device ID to write, byte 4, in hex</translation>
    </message>
    <message>
        <source>Device ID byte 5</source>
        <translation>Device ID byte 5</translation>
    </message>
    <message>
        <source>The device ID to write, byte 5, in hex</source>
        <translation>The device ID to write, byte 5, in hex</translation>
    </message>
    <message>
        <source>Device Setting</source>
        <translation>Device Setting</translation>
    </message>
    <message>
        <source>Local IP:</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>Local IP, part 1</source>
        <translation>Local IP, part 1</translation>
    </message>
    <message>
        <source>The module&apos;s own IP address, part 1</source>
        <translation>The module&apos;s own IP address, part 1</translation>
    </message>
    <message>
        <source>Local IP, part 2</source>
        <translation>Local IP, part 2</translation>
    </message>
    <message>
        <source>The module&apos;s own IP address, part 2</source>
        <translation>The module&apos;s own IP address, part 2</translation>
    </message>
    <message>
        <source>Local IP, part 3</source>
        <translation>Local IP, part 3</translation>
    </message>
    <message>
        <source>The module&apos;s own IP address, part 3</source>
        <translation>The module&apos;s own IP address, part 3</translation>
    </message>
    <message>
        <source>Local IP, part 4</source>
        <translation>Local IP, part 4</translation>
    </message>
    <message>
        <source>The module&apos;s own IP address, part 4</source>
        <translation>The module&apos;s own IP address, part 4</translation>
    </message>
    <message>
        <source>Subnet:</source>
        <translation>Subnet:</translation>
    </message>
    <message>
        <source>Subnet, part 1</source>
        <translation>Subnet, part 1</translation>
    </message>
    <message>
        <source>The module&apos;s subnet mask, part 1</source>
        <translation>The module&apos;s subnet mask, part 1</translation>
    </message>
    <message>
        <source>Subnet, part 2</source>
        <translation>Subnet, part 2</translation>
    </message>
    <message>
        <source>The module&apos;s subnet mask, part 2</source>
        <translation>The module&apos;s subnet mask, part 2</translation>
    </message>
    <message>
        <source>Subnet, part 3</source>
        <translation>Subnet, part 3</translation>
    </message>
    <message>
        <source>The module&apos;s subnet mask, part 3</source>
        <translation>The module&apos;s subnet mask, part 3</translation>
    </message>
    <message>
        <source>Subnet, part 4</source>
        <translation>Subnet, part 4</translation>
    </message>
    <message>
        <source>The module&apos;s subnet mask, part 4</source>
        <translation>The module&apos;s subnet mask, part 4</translation>
    </message>
    <message>
        <source>Gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>Gateway, part 1</source>
        <translation>Gateway, part 1</translation>
    </message>
    <message>
        <source>The module&apos;s gateway, part 1</source>
        <translation>The module&apos;s gateway, part 1</translation>
    </message>
    <message>
        <source>Gateway, part 2</source>
        <translation>Gateway, part 2</translation>
    </message>
    <message>
        <source>The module&apos;s gateway, part 2</source>
        <translation>The module&apos;s gateway, part 2</translation>
    </message>
    <message>
        <source>Gateway, part 3</source>
        <translation>Gateway, part 3</translation>
    </message>
    <message>
        <source>The module&apos;s gateway, part 3</source>
        <translation>The module&apos;s gateway, part 3</translation>
    </message>
    <message>
        <source>Gateway, part 4</source>
        <translation>Gateway, part 4</translation>
    </message>
    <message>
        <source>The module&apos;s gateway, part 4</source>
        <translation>The module&apos;s gateway, part 4</translation>
    </message>
    <message>
        <source>Peer IP:</source>
        <translation>Peer IP:</translation>
    </message>
    <message>
        <source>Peer IP, part 1</source>
        <translation>Peer IP, part 1</translation>
    </message>
    <message>
        <source>The address the module connects to as a TCP client, part 1</source>
        <translation>The address the module connects to as a TCP client, part 1</translation>
    </message>
    <message>
        <source>Peer IP, part 2</source>
        <translation>Peer IP, part 2</translation>
    </message>
    <message>
        <source>The address the module connects to as a TCP client, part 2</source>
        <translation>The address the module connects to as a TCP client, part 2</translation>
    </message>
    <message>
        <source>Peer IP, part 3</source>
        <translation>Peer IP, part 3</translation>
    </message>
    <message>
        <source>The address the module connects to as a TCP client, part 3</source>
        <translation>The address the module connects to as a TCP client, part 3</translation>
    </message>
    <message>
        <source>Peer IP, part 4</source>
        <translation>Peer IP, part 4</translation>
    </message>
    <message>
        <source>The address the module connects to as a TCP client, part 4</source>
        <translation>The address the module connects to as a TCP client, part 4</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>The module&apos;s port for the network link</source>
        <translation>The module&apos;s port for the network link</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>TCP Serve|TCP Client|UDP Client|UDP Serve</source>
        <translation>TCP server|TCP client|UDP client|UDP server</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>How the module works on the network</source>
        <translation>How the module works on the network</translation>
    </message>
    <message>
        <source>Keep Alived</source>
        <translation>Keep alive</translation>
    </message>
    <message>
        <source>Keep the module&apos;s TCP connection alive</source>
        <translation>Keep the module&apos;s TCP connection alive</translation>
    </message>
    <message>
        <source>Static IP</source>
        <translation>Static IP</translation>
    </message>
    <message>
        <source>The module keeps the IP address set here</source>
        <translation>The module keeps the IP address set here</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>The module takes its IP address from a DHCP server</source>
        <translation>The module takes its IP address from a DHCP server</translation>
    </message>
    <message>
        <source>Status and hints</source>
        <translation>Status and hints</translation>
    </message>
    <message>
        <source>configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>configuration status</source>
        <translation>Configuration status</translation>
    </message>
    <message>
        <source>ENABLE Operate</source>
        <translation>Enable scan</translation>
    </message>
    <message>
        <source>Allow the SCAN button</source>
        <translation>Allow the Scan button</translation>
    </message>
    <message>
        <source>Configuration status</source>
        <translation>Configuration status</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>Search by broadcast, or sweep a network when &quot;direct ip&quot; is ticked</source>
        <translation>Search by broadcast, or sweep a network when &quot;Direct IP&quot; is ticked</translation>
    </message>
    <message>
        <source>Connect to the chosen module, then write the settings to it</source>
        <translation>Connect to the chosen module, then write the settings to it</translation>
    </message>
    <message>
        <source>Read Config</source>
        <translation>Read Config</translation>
    </message>
    <message>
        <source>Read the settings of the chosen module</source>
        <translation>Read the settings of the chosen module</translation>
    </message>
    <message>
        <source>Write progress</source>
        <translation>Write progress</translation>
    </message>
    <message>
        <source>Why no devices?</source>
        <translation>Why no devices?</translation>
    </message>
    <message>
        <source>Why the last search found no modules</source>
        <translation>Why the last search found no modules</translation>
    </message>
    <message>
        <source>CARD Message</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Device ID</translation>
    </message>
    <message>
        <source>CARD ID</source>
        <translation>Card ID</translation>
    </message>
    <message>
        <source>Card ID</source>
        <translation>Card ID</translation>
    </message>
    <message>
        <source>Card indicator lamp</source>
        <translation>Card indicator lamp</translation>
    </message>
    <message>
        <source>串口参数配置</source>
        <translation>Serial port settings</translation>
    </message>
    <message>
        <source>串口波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>The baud rate of the module&apos;s serial port</source>
        <translation>The baud rate of the module&apos;s serial port</translation>
    </message>
    <message>
        <source>数据位:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>The data bits of the serial port (fixed)</source>
        <translation>The data bits of the serial port (fixed)</translation>
    </message>
    <message>
        <source>停止位:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>The stop bits of the serial port (fixed)</source>
        <translation>The stop bits of the serial port (fixed)</translation>
    </message>
    <message>
        <source>奇偶位:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>无|奇|偶</source>
        <translation>None|Odd|Even</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>The parity of the serial port (fixed)</source>
        <translation>The parity of the serial port (fixed)</translation>
    </message>
    <message>
        <source>硬件流控</source>
        <translation>Hardware flow control</translation>
    </message>
    <message>
        <source>Hardware flow control of the serial port (fixed)</source>
        <translation>Hardware flow control of the serial port (fixed)</translation>
    </message>
    <message>
        <source>串口默认配置 不需要修改</source>
        <translation>Defaults: no need to change</translation>
    </message>
    <message>
        <source>TCP sweep</source>
        <translation>TCP sweep</translation>
    </message>
    <message>
        <source>own network</source>
        <translation>own network</translation>
    </message>
    <message>
        <source>Sweep the network of this PC</source>
        <translation>Sweep the network of this PC</translation>
    </message>
    <message>
        <source>typed network</source>
        <translation>typed network</translation>
    </message>
    <message>
        <source>Sweep the network typed in the &quot;direct ip&quot; boxes, up to the last part</source>
        <translation>Sweep the network typed in the &quot;Direct IP&quot; boxes, up to the last part</translation>
    </message>
    <message>
        <source>first host</source>
        <translation>first host</translation>
    </message>
    <message>
        <source>First host number</source>
        <translation>First host number</translation>
    </message>
    <message>
        <source>The host number the sweep starts at</source>
        <translation>The host number the sweep starts at</translation>
    </message>
    <message>
        <source>ms per host</source>
        <translation>ms per host</translation>
    </message>
    <message>
        <source>Milliseconds per host</source>
        <translation>Milliseconds per host</translation>
    </message>
    <message>
        <source>How long the sweep waits for each host, in milliseconds</source>
        <translation>How long the sweep waits for each host, in milliseconds</translation>
    </message>
    <message>
        <source>probes at once</source>
        <translation>probes at once</translation>
    </message>
    <message>
        <source>Probes at once</source>
        <translation>Probes at once</translation>
    </message>
    <message>
        <source>How many hosts the sweep tries at the same time</source>
        <translation>How many hosts the sweep tries at the same time</translation>
    </message>
    <message>
        <source>Sweep progress</source>
        <translation>Sweep progress</translation>
    </message>
    <message>
        <source>设备控制界面</source>
        <translation>Device control</translation>
    </message>
    <message>
        <source>Legend: relay opened</source>
        <translation>Legend: relay opened</translation>
    </message>
    <message>
        <source>继电器已打开</source>
        <translation>Relay open</translation>
    </message>
    <message>
        <source>Legend: relay closed</source>
        <translation>Legend: relay closed</translation>
    </message>
    <message>
        <source>继电器已关闭</source>
        <translation>Relay closed</translation>
    </message>
    <message>
        <source>Legend: command not confirmed</source>
        <translation>Legend: command not confirmed</translation>
    </message>
    <message>
        <source>控制命令无效</source>
        <translation>Not confirmed</translation>
    </message>
    <message>
        <source>Relay 1 lamp</source>
        <translation>Relay 1 lamp</translation>
    </message>
    <message>
        <source>Relay 2 lamp</source>
        <translation>Relay 2 lamp</translation>
    </message>
    <message>
        <source>Relay 3 lamp</source>
        <translation>Relay 3 lamp</translation>
    </message>
    <message>
        <source>Relay 4 lamp</source>
        <translation>Relay 4 lamp</translation>
    </message>
    <message>
        <source>Relay 5 lamp</source>
        <translation>Relay 5 lamp</translation>
    </message>
    <message>
        <source>Relay 6 lamp</source>
        <translation>Relay 6 lamp</translation>
    </message>
    <message>
        <source>Relay 7 lamp</source>
        <translation>Relay 7 lamp</translation>
    </message>
    <message>
        <source>Relay 8 lamp</source>
        <translation>Relay 8 lamp</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>relay 1</source>
        <translation>relay 1</translation>
    </message>
    <message>
        <source>Open or close relay 1</source>
        <translation>Open or close relay 1</translation>
    </message>
    <message>
        <source>relay 2</source>
        <translation>relay 2</translation>
    </message>
    <message>
        <source>Open or close relay 2</source>
        <translation>Open or close relay 2</translation>
    </message>
    <message>
        <source>relay 3</source>
        <translation>relay 3</translation>
    </message>
    <message>
        <source>Open or close relay 3</source>
        <translation>Open or close relay 3</translation>
    </message>
    <message>
        <source>relay 4</source>
        <translation>relay 4</translation>
    </message>
    <message>
        <source>Open or close relay 4</source>
        <translation>Open or close relay 4</translation>
    </message>
    <message>
        <source>relay 5</source>
        <translation>relay 5</translation>
    </message>
    <message>
        <source>Open or close relay 5</source>
        <translation>Open or close relay 5</translation>
    </message>
    <message>
        <source>relay 6</source>
        <translation>relay 6</translation>
    </message>
    <message>
        <source>Open or close relay 6</source>
        <translation>Open or close relay 6</translation>
    </message>
    <message>
        <source>relay 7</source>
        <translation>relay 7</translation>
    </message>
    <message>
        <source>Open or close relay 7</source>
        <translation>Open or close relay 7</translation>
    </message>
    <message>
        <source>relay 8</source>
        <translation>relay 8</translation>
    </message>
    <message>
        <source>Open or close relay 8</source>
        <translation>Open or close relay 8</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Read the state of relay 1</source>
        <translation>Read the state of relay 1</translation>
    </message>
    <message>
        <source>Read the state of relay 2</source>
        <translation>Read the state of relay 2</translation>
    </message>
    <message>
        <source>Read the state of relay 3</source>
        <translation>Read the state of relay 3</translation>
    </message>
    <message>
        <source>Read the state of relay 4</source>
        <translation>Read the state of relay 4</translation>
    </message>
    <message>
        <source>Read the state of relay 5</source>
        <translation>Read the state of relay 5</translation>
    </message>
    <message>
        <source>Read the state of relay 6</source>
        <translation>Read the state of relay 6</translation>
    </message>
    <message>
        <source>Read the state of relay 7</source>
        <translation>Read the state of relay 7</translation>
    </message>
    <message>
        <source>Read the state of relay 8</source>
        <translation>Read the state of relay 8</translation>
    </message>
    <message>
        <source>Reply countdown</source>
        <translation>Reply countdown</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Read the state of every relay</source>
        <translation>Read the state of every relay</translation>
    </message>
    <message>
        <source>All opened indicator</source>
        <translation>All opened indicator</translation>
    </message>
    <message>
        <source>全开</source>
        <translation>All open</translation>
    </message>
    <message>
        <source>Open every relay</source>
        <translation>Open every relay</translation>
    </message>
    <message>
        <source>All closed indicator</source>
        <translation>All closed indicator</translation>
    </message>
    <message>
        <source>全关</source>
        <translation>All closed</translation>
    </message>
    <message>
        <source>Close every relay</source>
        <translation>Close every relay</translation>
    </message>
    <message>
        <source>Scanning equipment IP......

...</source>
        <translation>Scanning for modules...

...</translation>
    </message>
    <message>
        <source>正在读取设备ID号.......</source>
        <translation>Reading the device ID...</translation>
    </message>
    <message>
        <source>Reader product specifications</source>
        <translation>About the reader</translation>
    </message>
    <message>
        <source>     The software for the official offer the card reader simple test software, support only server model test, need more help please contact the company relevant technical personnel</source>
        <translation>     This is a simple test program for the card reader. It tests the server mode only; for more help, please ask the technical staff who supplied the reader.</translation>
    </message>
    <message>
        <source>Copy IP</source>
        <translation>Copy IP</translation>
    </message>
    <message>
        <source>Copy MAC</source>
        <translation>Copy MAC</translation>
    </message>
    <message>
        <source>Copy row</source>
        <translation>Copy row</translation>
    </message>
    <message>
        <source>Hold the view still; the log goes on recording</source>
        <translation>Hold the view still; the log goes on recording</translation>
    </message>
    <message>
        <source>Empty the traffic log</source>
        <translation>Empty the traffic log</translation>
    </message>
    <message>
        <source>Show only the frames to or from this address</source>
        <translation>Show only the frames to or from this address</translation>
    </message>
    <message>
        <source>Copy the selected frames, or all shown, as text</source>
        <translation>Copy the selected frames, or all shown, as text</translation>
    </message>
    <message>
        <source>Save the shown frames as a text file</source>
        <translation>Save the shown frames as a text file</translation>
    </message>
    <message>
        <source>Save the shown frames as a capture file</source>
        <translation>Save the shown frames as a capture file</translation>
    </message>
    <message>
        <source>Copy the selected cards, or all, as text</source>
        <translation>Copy the selected cards, or all, as text</translation>
    </message>
    <message>
        <source>Save the cards as a CSV file</source>
        <translation>Save the cards as a CSV file</translation>
    </message>
    <message>
        <source>Empty the card log</source>
        <translation>Empty the card log</translation>
    </message>
    <message>
        <source>equipment connect success！</source>
        <translation>Connected to the device!</translation>
    </message>
    <message>
        <source>closed by the module</source>
        <translation>closed by the module</translation>
    </message>
    <message>
        <source>taken for configuration</source>
        <translation>taken for configuration</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>error: %1</translation>
    </message>
    <message>
        <source>no answer in time</source>
        <translation>no answer in time</translation>
    </message>
    <message>
        <source>connecting to %1 …</source>
        <translation>connecting to %1 …</translation>
    </message>
    <message>
        <source>connected to %1 since %2 (the device list is used for configuration)</source>
        <translation>connected to %1 since %2 (the device list is used for configuration)</translation>
    </message>
    <message>
        <source>connected to %1 since %2</source>
        <translation>connected to %1 since %2</translation>
    </message>
    <message>
        <source>%1, no device ID from the reader in %2 s</source>
        <translation>%1, no device ID from the reader in %2 s</translation>
    </message>
    <message>
        <source>lost at %1, %2</source>
        <translation>lost at %1, %2</translation>
    </message>
    <message>
        <source>no link to %1 at %2, %3</source>
        <translation>no link to %1 at %2, %3</translation>
    </message>
    <message>
        <source>Read on a link that has gone since</source>
        <translation>Read on a link that has gone since</translation>
    </message>
    <message>
        <source>操作出现错误，请从新操作！</source>
        <translation>The operation failed, please try again!</translation>
    </message>
    <message>
        <source>串口没有打开或者失效1，请从新选择！</source>
        <translation>The serial port is not open or has failed, please choose again!</translation>
    </message>
    <message>
        <source>操作失败，请从新操作</source>
        <translation>The operation failed, please try again</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>state unknown since %1: the reader link went</source>
        <translation>state unknown since %1: the reader link went</translation>
    </message>
    <message>
        <source>settings unknown: the last write did not verify; &quot;Read Config&quot; shows what the module holds</source>
        <translation>settings unknown: the last write did not verify; &quot;Read Config&quot; shows what the module holds</translation>
    </message>
    <message>
        <source>Connect as reader</source>
        <translation>Connect as reader</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>IP LIST：Scaning...%1  %2 of %3 hosts done, %4 found, %5 s left</source>
        <translation>IP list: scanning... %1  %2 of %3 hosts done, %4 found, %5 s left</translation>
    </message>
    <message>
        <source>scan completed！</source>
        <translation>Scan completed!</translation>
    </message>
    <message>
        <source>IP list：scan completed, %1 found in %2 s</source>
        <translation>IP list: scan completed, %1 found in %2 s</translation>
    </message>
    <message>
        <source>IP list：stopped at %1, %2 found</source>
        <translation>IP list: stopped at %1, %2 found</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Save as text…</source>
        <translation>Save as text…</translation>
    </message>
    <message>
        <source>Save as pcapng…</source>
        <translation>Save as pcapng…</translation>
    </message>
    <message>
        <source>Filter by address</source>
        <translation>Filter by address</translation>
    </message>
    <message>
        <source>Frame counts</source>
        <translation>Frame counts</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Frames</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>%1 frames, %2 dropped</source>
        <translation>%1 frames, %2 dropped</translation>
    </message>
    <message>
        <source>Save as pcapng</source>
        <translation>Save as pcapng</translation>
    </message>
    <message>
        <source>Save as text</source>
        <translation>Save as text</translation>
    </message>
    <message>
        <source>pcapng capture (*.pcapng)</source>
        <translation>pcapng capture (*.pcapng)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>row %1 (%2): %3</source>
        <translation>row %1 (%2): %3</translation>
    </message>
    <message>
        <source>row %1 (%2): no new value to write</source>
        <translation>row %1 (%2): no new value to write</translation>
    </message>
    <message>
        <source>No module is ticked.</source>
        <translation>No module is ticked.</translation>
    </message>
    <message>
        <source>No free address is left after %1 for %2 and the rows below it.</source>
        <translation>No free address is left after %1 for %2 and the rows below it.</translation>
    </message>
    <message>
        <source>saved; reading back</source>
        <translation>saved; reading back</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>Ticked modules are written by &quot;Write all&quot;</source>
        <translation>Ticked modules are written by &quot;Write all&quot;</translation>
    </message>
    <message>
        <source>The address the module answered the search from</source>
        <translation>The address the module answered the search from</translation>
    </message>
    <message>
        <source>tcp-server, tcp-client, udp-client or udp-server; empty leaves the mode as it is</source>
        <translation>tcp-server, tcp-client, udp-client or udp-server; empty leaves the mode as it is</translation>
    </message>
    <message>
        <source>The progress of the write, then PASS or FAIL with the reason</source>
        <translation>The progress of the write, then PASS or FAIL with the reason</translation>
    </message>
    <message>
        <source>Double-click to type the new value; empty leaves it as it is</source>
        <translation>Double-click to type the new value; empty leaves it as it is</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Current IP</source>
        <translation>Current IP</translation>
    </message>
    <message>
        <source>New IP</source>
        <translation>New IP</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>FAIL: %1</source>
        <translation>FAIL: %1</translation>
    </message>
    <message>
        <source>Apply files (*.csv *.json *.jsonl);;All files (*)</source>
        <translation>Apply files (*.csv *.json *.jsonl);;All files (*)</translation>
    </message>
    <message>
        <source>Commission modules</source>
        <translation>Commission modules</translation>
    </message>
    <message>
        <source>%1 of %2 done</source>
        <translation>%1 of %2 done</translation>
    </message>
    <message>
        <source>First address</source>
        <translation>First address</translation>
    </message>
    <message>
        <source>The new IP of the first ticked module; the next ones count up from it</source>
        <translation>The new IP of the first ticked module; the next ones count up from it</translation>
    </message>
    <message>
        <source>Assign addresses</source>
        <translation>Assign addresses</translation>
    </message>
    <message>
        <source>Fills the new IPs of the ticked modules in sequence from the first address, skipping every address a listed module has</source>
        <translation>Fills the new IPs of the ticked modules in sequence from the first address, skipping every address a listed module has</translation>
    </message>
    <message>
        <source>Load file…</source>
        <translation>Load file…</translation>
    </message>
    <message>
        <source>Reads new values from an apply file (CSV or JSON), matched to the rows by MAC</source>
        <translation>Reads new values from an apply file (CSV or JSON), matched to the rows by MAC</translation>
    </message>
    <message>
        <source>Save file…</source>
        <translation>Save file…</translation>
    </message>
    <message>
        <source>Writes the new values to an apply file: JSON when its name ends in .json or .jsonl, else CSV</source>
        <translation>Writes the new values to an apply file: JSON when its name ends in .json or .jsonl, else CSV</translation>
    </message>
    <message>
        <source>Write all</source>
        <translation>Write all</translation>
    </message>
    <message>
        <source>Shows every change first, then writes and verifies each ticked module</source>
        <translation>Shows every change first, then writes and verifies each ticked module</translation>
    </message>
    <message>
        <source>Save report…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>Writes the results as CSV: MAC, old IP, new IP, result and reason</source>
        <translation>Writes the results as CSV: MAC, old IP, new IP, result and reason</translation>
    </message>
    <message>
        <source>Modules to commission</source>
        <translation>Modules to commission</translation>
    </message>
    <message>
        <source>One row per module of the device list; double-click a new value to change it</source>
        <translation>One row per module of the device list; double-click a new value to change it</translation>
    </message>
    <message>
        <source>Load file</source>
        <translation>Load file</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1: %2; nothing was loaded</source>
        <translation>%1: %2; nothing was loaded</translation>
    </message>
    <message>
        <source>Not in the list, so not loaded: %1</source>
        <translation>Not in the list, so not loaded: %1</translation>
    </message>
    <message>
        <source>Not taken (this window writes IP, mask, gateway, port and mode only): %1</source>
        <translation>Not taken (this window writes IP, mask, gateway, port and mode only): %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Nothing was written.
%1</source>
        <translation>Nothing was written.
%1</translation>
    </message>
    <message>
        <source>These settings go to the modules, then Save:

%1

Write them?</source>
        <translation>These settings go to the modules, then Save:

%1

Write them?</translation>
    </message>
    <message>
        <source>Save report</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Tools(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Commission…</source>
        <translation>Commission…</translation>
    </message>
    <message>
        <source>Writes new addresses to many listed modules at once</source>
        <translation>Writes new addresses to many listed modules at once</translation>
    </message>
    <message>
        <source>warning: the new IP %1 is already the address of %2</source>
        <translation>warning: the new IP %1 is already the address of %2</translation>
    </message>
    <message>
        <source>same address as %1</source>
        <translation>same address as %1</translation>
    </message>
    <message>
        <source>same MAC as %1</source>
        <translation>same MAC as %1</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>Two listed modules share a MAC: %1</source>
        <translation>Two listed modules share a MAC: %1</translation>
    </message>
    <message>
        <source>Two rows are given one new address (the lines named are the table&apos;s rows): %1</source>
        <translation>Two rows are given one new address (the lines named are the table&apos;s rows): %1</translation>
    </message>
    <message>
        <source>reading %1 of %2</source>
        <translation>reading %1 of %2</translation>
    </message>
    <message>
        <source>asking %1 modules that are not in the list by their MAC</source>
        <translation>asking %1 modules that are not in the list by their MAC</translation>
    </message>
    <message>
        <source>Save settings of the listed modules…</source>
        <translation>Save settings of the listed modules…</translation>
    </message>
    <message>
        <source>Reads the settings of every listed module by its MAC and writes them to a file, one JSON object per line as reader-module-cli read --all --json prints them; &quot;Load file…&quot; and apply take it back</source>
        <translation>Reads the settings of every listed module by its MAC and writes them to a file, one JSON object per line as reader-module-cli read --all --json prints them; &quot;Load file…&quot; and apply take it back</translation>
    </message>
    <message>
        <source>How many of the modules written are done, or of those read how many were saved</source>
        <translation>How many of the modules written are done, or of those read how many were saved</translation>
    </message>
    <message>
        <source>No module is listed.</source>
        <translation>No module is listed.</translation>
    </message>
    <message>
        <source>Nothing was read: no reply port: %1</source>
        <translation>Nothing was read: no reply port: %1</translation>
    </message>
    <message>
        <source>no record from %1; not saved</source>
        <translation>no record from %1; not saved</translation>
    </message>
    <message>
        <source>%1 of %2 saved</source>
        <translation>%1 of %2 saved</translation>
    </message>
    <message>
        <source>No module sent its settings; no file was written.</source>
        <translation>No module sent its settings; no file was written.</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Save settings</translation>
    </message>
    <message>
        <source>JSON files (*.jsonl *.json);;All files (*)</source>
        <translation>JSON files (*.jsonl *.json);;All files (*)</translation>
    </message>
    <message>
        <source>%1 of %2 read; none saved</source>
        <translation>%1 of %2 read; none saved</translation>
    </message>
    <message>
        <source>%1 of %2 saved to %3</source>
        <translation>%1 of %2 saved to %3</translation>
    </message>
    <message>
        <source>closed here</source>
        <translation>closed here</translation>
    </message>
    <message>
        <source>%1: a late answer came at %2; nothing more was sent</source>
        <translation>%1: a late answer came at %2; nothing more was sent</translation>
    </message>
    <message>
        <source>The broadcast address remembered in %1, &quot;%2&quot;, is not an IPv4 address such as 192.168.0.255; it is not used, and the search goes on every adapter.</source>
        <translation>The broadcast address remembered in %1, &quot;%2&quot;, is not an IPv4 address such as 192.168.0.255; it is not used, and the search goes on every adapter.</translation>
    </message>
    <message>
        <source>%1 … %2 more bytes</source>
        <translation>%1 … %2 more bytes</translation>
    </message>
    <message>
        <source>The new work mode; the empty entry leaves it as it is</source>
        <translation>The new work mode; the empty entry leaves it as it is</translation>
    </message>
    <message>
        <source>Every ticked module holds its new values already.</source>
        <translation>Every ticked module holds its new values already.</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>not started</translation>
    </message>
    <message>
        <source>%1 PASS, %2 FAIL, %3 not started</source>
        <translation>%1 PASS, %2 FAIL, %3 not started</translation>
    </message>
    <message>
        <source>How many modules of the last &quot;Write all&quot; passed, failed and were not started</source>
        <translation>How many modules of the last &quot;Write all&quot; passed, failed and were not started</translation>
    </message>
    <message>
        <source>Stop after the modules under way, or keep writing?</source>
        <translation>Stop after the modules under way, or keep writing?</translation>
    </message>
    <message>
        <source>Stop after these</source>
        <translation>Stop after these</translation>
    </message>
    <message>
        <source>Keep writing</source>
        <translation>Keep writing</translation>
    </message>
    <message>
        <source>Copyright 2026 Reader Module Tool developers</source>
        <translation>Copyright 2026 Reader Module Tool developers</translation>
    </message>
    <message>
        <source>Manual pages: man reader-module-tool, man reader-module-cli, man reader-module-sim (in %1)</source>
        <translation>Manual pages: man reader-module-tool, man reader-module-cli, man reader-module-sim (in %1)</translation>
    </message>
    <message>
        <source>Module: MAC %1, IP %2</source>
        <translation>Module: MAC %1, IP %2</translation>
    </message>
    <message>
        <source>Status line</source>
        <translation>Status line</translation>
    </message>
    <message>
        <source>The demo cannot start its modules: another program holds UDP port %1, on which the modules answer. Close that program, then start the demo again.</source>
        <translation>The demo cannot start its modules: another program holds UDP port %1, on which the modules answer. Close that program, then start the demo again.</translation>
    </message>
    <message>
        <source>The demo cannot start its modules: %1 holds UDP port %2, on which the modules answer. Close that program, then start the demo again.</source>
        <translation>The demo cannot start its modules: %1 holds UDP port %2, on which the modules answer. Close that program, then start the demo again.</translation>
    </message>
    <message>
        <source>Ticked readers are linked by &quot;Connect all&quot;</source>
        <translation>Ticked readers are linked by &quot;Connect all&quot;</translation>
    </message>
    <message>
        <source>The module&apos;s MAC, as the device list shows it</source>
        <translation>The module&apos;s MAC, as the device list shows it</translation>
    </message>
    <message>
        <source>The device ID the reader gave when its link stood</source>
        <translation>The device ID the reader gave when its link stood</translation>
    </message>
    <message>
        <source>How the reader&apos;s link stands; a lost link is tried again every 5 s</source>
        <translation>How the reader&apos;s link stands; a lost link is tried again every 5 s</translation>
    </message>
    <message>
        <source>How many cards the reader sent, and the last one</source>
        <translation>How many cards the reader sent, and the last one</translation>
    </message>
    <message>
        <source>Which of the eight relays answered &quot;Test relays&quot;</source>
        <translation>Which of the eight relays answered &quot;Test relays&quot;</translation>
    </message>
    <message>
        <source>PASS, or what the reader has not shown yet</source>
        <translation>PASS, or what the reader has not shown yet</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Relays</source>
        <translation>Relays</translation>
    </message>
    <message>
        <source>Site test</source>
        <translation>Site test</translation>
    </message>
    <message>
        <source>Connect all</source>
        <translation>Connect all</translation>
    </message>
    <message>
        <source>Links every ticked reader at once, each on a link of its own; the main window&apos;s link stays as it is</source>
        <translation>Links every ticked reader at once, each on a link of its own; the main window&apos;s link stays as it is</translation>
    </message>
    <message>
        <source>Test relays</source>
        <translation>Test relays</translation>
    </message>
    <message>
        <source>Opens and closes relays 1 to 8 of every linked reader, one after another, and checks each answer</source>
        <translation>Opens and closes relays 1 to 8 of every linked reader, one after another, and checks each answer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Closes every link of the site test; the rows keep what they show</source>
        <translation>Closes every link of the site test; the rows keep what they show</translation>
    </message>
    <message>
        <source>Writes the readers&apos; rows as an HTML page to print, or as CSV when the name ends in .csv</source>
        <translation>Writes the readers&apos; rows as an HTML page to print, or as CSV when the name ends in .csv</translation>
    </message>
    <message>
        <source>How many readers of the last &quot;Connect all&quot; passed</source>
        <translation>How many readers of the last &quot;Connect all&quot; passed</translation>
    </message>
    <message>
        <source>Readers to test</source>
        <translation>Readers to test</translation>
    </message>
    <message>
        <source>One row per module of the device list; a reader passes with its device ID, a card and, once tested, its relays</source>
        <translation>One row per module of the device list; a reader passes with its device ID, a card and, once tested, its relays</translation>
    </message>
    <message>
        <source>No reader is ticked.</source>
        <translation>No reader is ticked.</translation>
    </message>
    <message>
        <source>HTML pages (*.html);;CSV files (*.csv)</source>
        <translation>HTML pages (*.html);;CSV files (*.csv)</translation>
    </message>
    <message>
        <source>not tested</source>
        <translation>not tested</translation>
    </message>
    <message>
        <source>answered</source>
        <translation>answered</translation>
    </message>
    <message>
        <source>wrong answer</source>
        <translation>wrong answer</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>connecting</translation>
    </message>
    <message>
        <source>connected since %1</source>
        <translation>connected since %1</translation>
    </message>
    <message>
        <source>lost at %1: %2</source>
        <translation>lost at %1: %2</translation>
    </message>
    <message>
        <source>refused at %1: %2</source>
        <translation>refused at %1: %2</translation>
    </message>
    <message>
        <source>reconnecting</source>
        <translation>reconnecting</translation>
    </message>
    <message>
        <source>none yet</source>
        <translation>none yet</translation>
    </message>
    <message>
        <source>%1, the last %2 at %3</source>
        <translation>%1, the last %2 at %3</translation>
    </message>
    <message>
        <source>8 of 8 answered</source>
        <translation>8 of 8 answered</translation>
    </message>
    <message>
        <source>not tested: no link</source>
        <translation>not tested: no link</translation>
    </message>
    <message>
        <source>relay %1: %2</source>
        <translation>relay %1: %2</translation>
    </message>
    <message>
        <source>no device ID</source>
        <translation>no device ID</translation>
    </message>
    <message>
        <source>no card yet</source>
        <translation>no card yet</translation>
    </message>
    <message>
        <source>%1 of %2 readers passed</source>
        <translation>%1 of %2 readers passed</translation>
    </message>
    <message>
        <source>Test site…</source>
        <translation>Test site…</translation>
    </message>
    <message>
        <source>Links every listed reader at once and checks a card and the relays at each</source>
        <translation>Links every listed reader at once and checks a card and the relays at each</translation>
    </message>
    <message>
        <source>Nothing was read.
%1</source>
        <translation>Nothing was read.
%1</translation>
    </message>
    <message>
        <source>%1; neither was read</source>
        <translation>%1; neither was read</translation>
    </message>
</context>
</TS>
