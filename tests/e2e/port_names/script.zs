# The set-up takes ports by name: the TNC on a USB adapter by its stable name, a GPS served over TCP.
# The names are kept as typed, SETUP-SAVE writes them back unchanged (with what COM1: to COM4: stand
# for), and the next start (next.zs) opens the same ports without asking.
CLOCK 2026-12-22 14:30:00
ANSWER Radio CALLSIGN = k1abc
ANSWER Enter TNC port = /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0
ANSWER TNC baud rate = 9600
ANSWER Band HF or VHF =
ANSWER Type of TNC =
ANSWER Dual band KAM =
ANSWER PC clock in = l
ANSWER Time Zone = -5
ANSWER Other COMM port for a GPS/WX/DF = tcp:127.0.0.1:2947
ANSWER Type of device on tcp:127.0.0.1:2947 = gps
ANSWER Device baudrate =
ANSWER Enter desired GPS/LORAN/WX/DF screen refresh period in secs =
ANSWER Enter transmit period for your GPS/WX/DF packet in secs =
AT 20
DUMP setup
KEY Alt-S
KEY S
TYPE
